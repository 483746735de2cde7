/*
 * Rasterises glyphs with FreeType on first use and packs them into one square, single-channel
 * atlas, caching glyphs and metrics per face and pixel size. Load must succeed before any lookup.
 * Glyph consults the cache, renders on a miss, asks Place for a spot and copies the pixels in.
 * When Place finds no room, Reset empties the whole atlas and packing starts over. The revision
 * counter tells that pixels changed; the generation counter tells that earlier texture coordinates
 * are void.
 */
#include "platform/render/ui/FontAtlas.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include <ft2build.h>
#include FT_FREETYPE_H

// One font file with its caches. FreeType holds a single active size per face, so currentSize
// records which one is set.
struct FontAtlas::FaceData
{
    FT_Face face = nullptr;
    int currentSize = 0;
    std::unordered_map<uint64_t, GlyphInfo> glyphs;
    std::unordered_map<int, FontMetrics> metrics;
};

namespace
{
// Size goes in the high 32 bits and code point in the low 32, so 'A' at 16 px and at 17 px get
// different keys.
uint64_t Key(int pixelSize, char32_t cp) { return (static_cast<uint64_t>(pixelSize) << 32) | cp; }
int ClampSize(int px) { return std::clamp(px, FontAtlas::minPixelSize, FontAtlas::maxPixelSize); }
constexpr int padding = 1;
}

FontAtlas::FontAtlas() : atlas(static_cast<size_t>(atlasSize) * atlasSize, 0) {}

FontAtlas::~FontAtlas()
{
    // Faces go before the library, because FT_Done_FreeType also destroys any faces still open and
    // their handles would then dangle.
    for (auto*& f : faces)
    {
        if (f && f->face) FT_Done_Face(f->face);
        delete f;
        f = nullptr;
    }
    if (library) FT_Done_FreeType(static_cast<FT_Library>(library));
}

bool FontAtlas::Load(std::string& error, const std::string& regularFile, const std::string& boldFile)
{
    if (loaded) return true;
    // The library outlives a failed load, so a retry does not initialise it again.
    if (!library)
    {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0)
        {
            error = "FreeType could not be initialised";
            return false;
        }
        library = lib;
    }
    const std::string* files[2] = {&regularFile, &boldFile};
    for (int i = 0; i < 2; ++i)
    {
        const std::string& file = *files[i];
        if (!std::filesystem::exists(file))
        {
            error = "font file missing: " + file + " (install the fonts-dejavu-core package)";
            return false;
        }
        FT_Face face = nullptr;
        if (FT_New_Face(static_cast<FT_Library>(library), file.c_str(), 0, &face) != 0)
        {
            error = "font file unreadable: " + file;
            return false;
        }
        if (!faces[i]) faces[i] = new FaceData();
        faces[i]->face = face;
    }
    // A white texel at the origin, so untextured quads can share the atlas.
    atlas[0] = 255;
    // Starting at x = 2 with a shelf 2 high keeps glyphs off the white texel, both on this shelf
    // and on the next.
    shelfX = 2;
    shelfY = 0;
    shelfHeight = 2;
    loaded = true;
    ++atlasRevision;
    return true;
}

FontAtlas::FaceData& FontAtlas::Face(FontFace face)
{
    if (!loaded) throw std::logic_error("FontAtlas used before Load succeeded");
    return *faces[face == FontFace::Bold ? 1 : 0];
}

void FontAtlas::SetSize(FaceData& f, int pixelSize)
{
    // Setting a size makes FreeType rescale the face, so repeated requests for the same size
    // return early.
    if (f.currentSize == pixelSize) return;
    FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(pixelSize));
    f.currentSize = pixelSize;
}

FontMetrics FontAtlas::Metrics(FontFace face, int pixelSize)
{
    // Clamped before the lookup, so all out-of-range sizes share the entry of the nearest limit.
    pixelSize = ClampSize(pixelSize);
    FaceData& f = Face(face);
    auto it = f.metrics.find(pixelSize);
    if (it != f.metrics.end()) return it->second;
    SetSize(f, pixelSize);
    const FT_Size_Metrics& m = f.face->size->metrics;
    FontMetrics out;
    // FreeType gives 26.6 fixed point, so 832 becomes 13 pixels. The descender is normally
    // negative, being below the baseline.
    out.ascender = static_cast<float>(m.ascender) / 64.0f;
    out.descender = static_cast<float>(m.descender) / 64.0f;
    out.lineHeight = static_cast<float>(m.height) / 64.0f;
    f.metrics.emplace(pixelSize, out);
    return out;
}

// Shelf packing: fills a row left to right, then opens a new one below the tallest glyph so far.
// The first 10 x 12 glyph lands at (2, 0), moving shelfX to 13 and shelfHeight to 13. False means
// no room; space left on earlier shelves is not revisited.
bool FontAtlas::Place(int w, int h, glm::ivec2& at)
{
    if (w + padding > atlasSize || h + padding > atlasSize) return false;
    if (shelfX + w + padding > atlasSize)
    {
        shelfY += shelfHeight;
        shelfX = 0;
        shelfHeight = 0;
    }
    if (shelfY + h + padding > atlasSize) return false;
    at = {shelfX, shelfY};
    shelfX += w + padding;
    shelfHeight = std::max(shelfHeight, h + padding);
    return true;
}

// Font metrics stay cached, since they do not depend on where glyphs lie in the atlas.
void FontAtlas::Reset()
{
    std::fill(atlas.begin(), atlas.end(), uint8_t{0});
    atlas[0] = 255;
    shelfX = 2;
    shelfY = 0;
    shelfHeight = 2;
    for (auto* f : faces)
        if (f) f->glyphs.clear();
    ++atlasGeneration;
    ++atlasRevision;
}

// The returned reference survives later insertions into the map but not a Reset, which any call
// for an uncached glyph can trigger.
const GlyphInfo& FontAtlas::Glyph(FontFace face, int pixelSize, char32_t codePoint)
{
    pixelSize = ClampSize(pixelSize);
    FaceData& f = Face(face);
    auto key = Key(pixelSize, codePoint);
    auto it = f.glyphs.find(key);
    if (it != f.glyphs.end()) return it->second;

    SetSize(f, pixelSize);
    GlyphInfo g;
    g.index = FT_Get_Char_Index(f.face, codePoint);
    // The failure is cached with default measurements, so the glyph is not tried again until a
    // Reset.
    if (FT_Load_Glyph(f.face, g.index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
        return f.glyphs.emplace(key, g).first->second;

    FT_GlyphSlot slot = f.face->glyph;
    const FT_Bitmap& bmp = slot->bitmap;
    g.size = {static_cast<int>(bmp.width), static_cast<int>(bmp.rows)};
    g.bearing = {slot->bitmap_left, slot->bitmap_top};
    g.advance = static_cast<float>(slot->advance.x) / 64.0f;
    // Blank glyphs such as the space have no bitmap; they keep their advance and take no atlas
    // room.
    if (g.size.x > 0 && g.size.y > 0)
    {
        glm::ivec2 at;
        if (!Place(g.size.x, g.size.y, at))
        {
            // The atlas is full: start again (callers watch generation()).
            Reset();
            // Failing straight after a Reset means the glyph is too big even for an empty atlas.
            if (!Place(g.size.x, g.size.y, at)) return f.glyphs.emplace(key, g).first->second;
        }
        for (int row = 0; row < g.size.y; ++row)
        {
            // Rows are copied singly because the bitmap's pitch can differ from its width and the
            // atlas has its own stride.
            const unsigned char* src = bmp.buffer + row * bmp.pitch;
            uint8_t* dst = atlas.data() + static_cast<size_t>(at.y + row) * atlasSize + static_cast<size_t>(at.x);
            std::memcpy(dst, src, static_cast<size_t>(g.size.x));
        }
        g.uvMin = glm::vec2(at) / static_cast<float>(atlasSize);
        g.uvMax = glm::vec2(at + g.size) / static_cast<float>(atlasSize);
        ++atlasRevision;
    }
    return f.glyphs.emplace(key, g).first->second;
}

float FontAtlas::Kerning(FontFace face, int pixelSize, char32_t left, char32_t right)
{
    pixelSize = ClampSize(pixelSize);
    FaceData& f = Face(face);
    // Zero also stands for a font without kerning data, so callers can add the result
    // unconditionally.
    if (!FT_HAS_KERNING(f.face)) return 0.0f;
    SetSize(f, pixelSize);
    FT_Vector k{0, 0};
    FT_UInt a = FT_Get_Char_Index(f.face, left);
    FT_UInt b = FT_Get_Char_Index(f.face, right);
    if (FT_Get_Kerning(f.face, a, b, FT_KERNING_DEFAULT, &k) != 0) return 0.0f;
    // Also 26.6 fixed point: -64 pulls the pair one pixel closer.
    return static_cast<float>(k.x) / 64.0f;
}
