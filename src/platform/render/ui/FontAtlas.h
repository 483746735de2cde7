#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

/// Which of the two faces a piece of text uses.
enum class FontFace
{
    Regular,
    Bold,
};

/// One rasterised glyph at one pixel size. Distances are in pixels; `bearing`
/// is from the pen position on the baseline to the bitmap's top-left corner
/// (x right, y up).
struct GlyphInfo
{
    glm::ivec2 size{0};      ///< bitmap width and height
    glm::ivec2 bearing{0};   ///< left and top of the bitmap relative to the pen
    float advance = 0.0f;    ///< pen movement after the glyph
    glm::vec2 uvMin{0.0f};   ///< atlas coordinates of the bitmap's top-left
    glm::vec2 uvMax{0.0f};   ///< atlas coordinates of the bitmap's bottom-right
    uint32_t index = 0;      ///< the face's glyph index (0: the face has no such glyph)
};

/// Vertical metrics of a face at one pixel size, in pixels.
struct FontMetrics
{
    float ascender = 0.0f;    ///< baseline to the top of the tallest glyphs (positive)
    float descender = 0.0f;   ///< baseline to the bottom of the lowest glyphs (negative)
    float lineHeight = 0.0f;  ///< baseline-to-baseline distance
};

/// DejaVu Sans and Sans Bold rasterised by FreeType into one 8-bit coverage
/// atlas. Glyphs are rasterised on first use at the exact pixel size asked for,
/// so the drawn text is never resampled; the atlas is marked dirty when it
/// grows and the drawing code uploads it again.
class FontAtlas
{
public:
    static constexpr const char* regularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* boldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr int atlasSize = 1024;
    static constexpr int minPixelSize = 4;
    static constexpr int maxPixelSize = 160;

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    /// Opens both faces from the given files. Returns false and sets `error`
    /// (naming the missing file) when a face cannot be loaded.
    bool Load(std::string& error, const std::string& regularFile = regularPath,
              const std::string& boldFile = boldPath);
    /// True once Load has succeeded.
    bool isLoaded() const { return loaded; }

    /// The glyph for a code point at a pixel size (clamped to min..max),
    /// rasterised now if it is new. Code points the face lacks give its
    /// missing-glyph box (index 0).
    const GlyphInfo& Glyph(FontFace face, int pixelSize, char32_t codePoint);
    /// Kerning between two code points at a pixel size, in pixels (usually <= 0).
    float Kerning(FontFace face, int pixelSize, char32_t left, char32_t right);
    /// Ascender, descender and line height at a pixel size.
    FontMetrics Metrics(FontFace face, int pixelSize);

    /// The 8-bit coverage atlas, atlasSize x atlasSize, row 0 at the top.
    const std::vector<uint8_t>& pixels() const { return atlas; }
    /// Counts every change of the atlas pixels; compare to know when to upload.
    uint64_t revision() const { return atlasRevision; }
    /// Counts the times the full atlas was cleared; glyphs fetched before a
    /// change of generation have stale atlas coordinates.
    uint64_t generation() const { return atlasGeneration; }

private:
    struct FaceData;
    FaceData& Face(FontFace face);
    void SetSize(FaceData& f, int pixelSize);
    bool Place(int w, int h, glm::ivec2& at);
    void Reset();

    bool loaded = false;
    void* library = nullptr;  // FT_Library, kept opaque so users need no FreeType headers
    FaceData* faces[2] = {nullptr, nullptr};
    std::vector<uint8_t> atlas;
    uint64_t atlasRevision = 0;
    uint64_t atlasGeneration = 0;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
};
