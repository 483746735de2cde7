#pragma once
#include <cstdint>
#include <vector>

struct RenderFrame;

/// Where the renderer's frames go: the OpenGL back end in window runs, the
/// null back end in headless runs and tests.
class RenderBackend
{
public:
    virtual ~RenderBackend() = default;
    /// Draws the frame into the current framebuffer; returns the draw calls issued.
    virtual int Draw(const RenderFrame& frame) = 0;
    /// Reads the current back buffer as RGBA rows, top row first; false if there is none.
    virtual bool ReadPixels(int width, int height, std::vector<uint8_t>& rgba) = 0;
    /// True for a back end that draws nothing.
    virtual bool isNull() const = 0;
};
