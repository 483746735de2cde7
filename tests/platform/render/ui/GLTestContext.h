#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

/// A GL 3.3 core context for drawing tests: a hidden SDL window (under Xvfb
/// when there is no display) and an offscreen RGBA framebuffer of a fixed
/// size that stays bound while the context lives. Leak checking is paused for
/// its life, since the GL driver keeps allocations until exit; the SDL video
/// subsystem, once up, stays up until the process ends.
class GLTestContext
{
public:
    GLTestContext(int width, int height);
    ~GLTestContext();
    GLTestContext(const GLTestContext&) = delete;
    GLTestContext& operator=(const GLTestContext&) = delete;

    /// False (with why()) when no context could be made, e.g. no display.
    bool ok() const { return ready; }
    const std::string& why() const { return error; }

    /// Clears the framebuffer to a colour (straight alpha 0..1).
    void Clear(glm::vec4 color);
    /// Reads the framebuffer as RGBA8, top row first.
    std::vector<uint8_t> Read();
    /// The RGBA8 pixel at (x, y) of a Read() image, y up from the bottom-left as the UI counts.
    glm::ivec4 PixelAt(const std::vector<uint8_t>& image, int x, int y) const;
    /// Writes a Read() image to a PNG file; false on failure.
    bool WritePng(const std::vector<uint8_t>& image, const std::string& path) const;

    int width() const { return w; }
    int height() const { return h; }

private:
    int w, h;
    bool ready = false;
    std::string error;
    void* window = nullptr;
    void* context = nullptr;
    unsigned fbo = 0, colour = 0;
};
