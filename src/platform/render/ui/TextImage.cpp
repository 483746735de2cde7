/*
 * Rasterises lines of text on the CPU by copying glyph coverage out of a font atlas and blending
 * it into an RGBA image. Draw fills the background, then goes over the lines twice: the first pass
 * decodes each line, picks a pixel size that fits and sums the line heights; the second walks a
 * pen along each line and blends its glyphs. The second pass looks up sizes and decoded texts by
 * line number, so both passes must visit the same lines in the same order. The atlas is a static
 * shared by all calls.
 */
#include "platform/render/ui/TextImage.h"

#include <algorithm>
#include <cmath>

#include "platform/render/ui/Utf8.h"

namespace
{
FontAtlas* SharedFont()
{
    static FontAtlas font;
    static bool tried = false;
    // The flag is set before loading, so a failed load is not repeated on later calls; they get
    // null through the isLoaded check.
    if (!tried)
    {
        tried = true;
        std::string error;
        font.Load(error);
    }
    return font.isLoaded() ? &font : nullptr;
}

float Width(FontAtlas& font, FontFace face, int px, const std::u32string& text)
{
    float w = 0.0f;
    for (size_t i = 0; i < text.size(); ++i)
    {
        w += font.Glyph(face, px, text[i]).advance;
        if (i + 1 < text.size()) w += font.Kerning(face, px, text[i], text[i + 1]);
    }
    return w;
}
}

TextureImage TextImage::Draw(int width, int height, const glm::vec4& background, const std::vector<TextImageLine>& lines)
{
    TextureImage img;
    img.width = std::max(width, 1);
    img.height = std::max(height, 1);
    img.rgba.resize(static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4);
    glm::vec4 bg = glm::clamp(background, 0.0f, 1.0f);
    for (size_t i = 0; i < img.rgba.size(); i += 4)
        for (int k = 0; k < 4; ++k) img.rgba[i + static_cast<size_t>(k)] = static_cast<uint8_t>(std::lround(bg[k] * 255.0f));
    FontAtlas* font = SharedFont();
    if (!font || lines.empty()) return img;

    // Sizes first (each line shrunk to fit the width), then the block centred.
    const float margin = static_cast<float>(img.width) * 0.06f;
    std::vector<int> sizes;
    std::vector<std::u32string> texts;
    float total = 0.0f;
    for (const TextImageLine& l : lines)
    {
        std::u32string t = Utf8::Decode(l.text);
        int px = std::clamp(static_cast<int>(l.height * static_cast<float>(img.height)), FontAtlas::minPixelSize,
                            FontAtlas::maxPixelSize);
        // The width is measured afresh at each size. An image 200 pixels wide has margins of 12,
        // so a line may take 176. A line still too wide at the smallest size is kept, and the
        // bounds check in the pixel loop cuts off what sticks out.
        while (px > FontAtlas::minPixelSize && Width(*font, l.face, px, t) > static_cast<float>(img.width) - 2 * margin)
            --px;
        sizes.push_back(px);
        texts.push_back(std::move(t));
        total += font->Metrics(l.face, px).lineHeight;
    }
    // Pen y grows downwards here (image rows from the top); flipped when written.
    float penTop = (static_cast<float>(img.height) - total) * 0.5f;
    for (size_t n = 0; n < lines.size(); ++n)
    {
        const TextImageLine& l = lines[n];
        FontMetrics m = font->Metrics(l.face, sizes[n]);
        // The line height left over beyond the glyph height is split evenly above and below. With
        // ascender 15, descender -5 and line height 24, the baseline is 15 + 2 = 17 rows below
        // penTop.
        float baseline = std::round(penTop + m.ascender + (m.lineHeight - (m.ascender - m.descender)) * 0.5f);
        float x = std::round((static_cast<float>(img.width) - Width(*font, l.face, sizes[n], texts[n])) * 0.5f);
        const std::u32string& t = texts[n];
        for (size_t i = 0; i < t.size(); ++i)
        {
            const GlyphInfo& g = font->Glyph(l.face, sizes[n], t[i]);
            // Adding a glyph can clear a full atlas, so the coverage is copied right after the
            // lookup, before the next glyph is asked for.
            const std::vector<uint8_t>& atlas = font->pixels();
            int ax = static_cast<int>(std::lround(g.uvMin.x * FontAtlas::atlasSize));
            int ay = static_cast<int>(std::lround(g.uvMin.y * FontAtlas::atlasSize));
            for (int gy = 0; gy < g.size.y; ++gy)
                for (int gx = 0; gx < g.size.x; ++gx)
                {
                    int px = static_cast<int>(x) + g.bearing.x + gx;
                    int rowFromTop = static_cast<int>(baseline) - g.bearing.y + gy;
                    if (px < 0 || px >= img.width || rowFromTop < 0 || rowFromTop >= img.height) continue;
                    float a = static_cast<float>(atlas[static_cast<size_t>(ay + gy) * FontAtlas::atlasSize +
                                                       static_cast<size_t>(ax + gx)]) / 255.0f * l.color.a;
                    // Row 0 of the image is the bottom one: in an image 100 high, the top row goes
                    // to row 99.
                    size_t at = (static_cast<size_t>(img.height - 1 - rowFromTop) * static_cast<size_t>(img.width) +
                                 static_cast<size_t>(px)) * 4;
                    // Only the three colour channels are blended; alpha keeps the background's
                    // value.
                    for (int k = 0; k < 3; ++k)
                    {
                        float under = static_cast<float>(img.rgba[at + static_cast<size_t>(k)]) / 255.0f;
                        img.rgba[at + static_cast<size_t>(k)] =
                            static_cast<uint8_t>(std::lround((under + (l.color[k] - under) * a) * 255.0f));
                    }
                }
            x += g.advance;
            if (i + 1 < t.size()) x += font->Kerning(l.face, sizes[n], t[i], t[i + 1]);
        }
        penTop += m.lineHeight;
    }
    return img;
}
