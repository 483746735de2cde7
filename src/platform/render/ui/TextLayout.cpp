/*
 * Turns text into lines and placed glyphs, in pixels with y upwards. Layout decodes the text, has
 * BreakLines split it to the rectangle's width, then stacks baselines downwards from a top edge
 * chosen by the vertical alignment and walks a pen along each line. LineWidth is the shared
 * measure: breaking, measuring and horizontal alignment go through it, so a line is aligned by the
 * same width by which it was judged to fit. The functions keep no state of their own; glyphs and
 * metrics come from the atlas passed in.
 */
#include "platform/render/ui/TextLayout.h"

#include <cmath>

#include "platform/render/ui/Utf8.h"

// Trailing spaces are cut from the view before summing, so centred and right-aligned lines are
// placed by their visible text. A line of spaces alone has width 0.
float TextLayout::LineWidth(FontAtlas& font, FontFace face, int pixelSize, std::u32string_view line)
{
    while (!line.empty() && line.back() == U' ') line.remove_suffix(1);
    float w = 0.0f;
    for (size_t i = 0; i < line.size(); ++i)
    {
        w += font.Glyph(face, pixelSize, line[i]).advance;
        if (i + 1 < line.size()) w += font.Kerning(face, pixelSize, line[i], line[i + 1]);
    }
    return w;
}

glm::vec2 TextLayout::Measure(FontAtlas& font, FontFace face, int pixelSize, std::string_view text)
{
    // A maximum width of 0 splits at newlines only. Empty text still gives one empty line, so its
    // height is one line height.
    auto lines = BreakLines(font, face, pixelSize, Utf8::Decode(text), 0.0f);
    float w = 0.0f;
    for (auto& l : lines) w = std::max(w, LineWidth(font, face, pixelSize, l));
    return {w, static_cast<float>(lines.size()) * font.Metrics(face, pixelSize).lineHeight};
}

std::vector<std::u32string> TextLayout::BreakLines(FontAtlas& font, FontFace face, int pixelSize,
                                                   std::u32string_view text, float maxWidth)
{
    std::vector<std::u32string> out;
    // The small tolerance keeps rounding in the summed advances from breaking a line that exactly
    // fills the width.
    auto fits = [&](std::u32string_view s) { return LineWidth(font, face, pixelSize, s) <= maxWidth + 0.01f; };
    size_t start = 0;
    while (true)
    {
        size_t nl = text.find(U'\n', start);
        std::u32string_view para = text.substr(start, nl == std::u32string_view::npos ? std::u32string_view::npos : nl - start);
        if (maxWidth <= 0.0f)
        {
            out.emplace_back(para);
        }
        else
        {
            std::u32string line;
            size_t pos = 0;
            while (pos <= para.size())
            {
                size_t sp = para.find(U' ', pos);
                std::u32string_view word = para.substr(pos, sp == std::u32string_view::npos ? std::u32string_view::npos : sp - pos);
                // After the last word pos is size + 1, which ends the loop. A trailing space
                // leaves pos at size, giving one more word, which is empty and skipped below.
                pos = sp == std::u32string_view::npos ? para.size() + 1 : sp + 1;
                // Runs of spaces produce empty words, so wrapped text has single spaces between
                // words and none at the start of a line. The branch without wrapping keeps them.
                if (word.empty()) continue;
                std::u32string candidate = line.empty() ? std::u32string(word) : line + U' ' + std::u32string(word);
                if (fits(candidate))
                {
                    line = std::move(candidate);
                    continue;
                }
                if (!line.empty())
                {
                    out.push_back(line);
                    line.clear();
                }
                if (fits(word))
                {
                    line = word;
                    continue;
                }
                // A line takes at least one character even if that alone is too wide, so no empty
                // lines arise here. The last piece stays open for the next word: with 10-pixel
                // characters and a width of 35, "abcdefg h" becomes "abc", "def" and "g h".
                for (char32_t ch : word)
                {
                    std::u32string grown = line + ch;
                    if (!line.empty() && !fits(grown))
                    {
                        out.push_back(line);
                        line = std::u32string(1, ch);
                    }
                    else
                    {
                        line = std::move(grown);
                    }
                }
            }
            // Pushed even when empty, so blank paragraphs keep their height.
            out.push_back(line);
        }
        if (nl == std::u32string_view::npos) break;
        start = nl + 1;
    }
    return out;
}

int TextLayout::HorizontalOf(TextAlign align)
{
    switch (align)
    {
    case TextAlign::TopLeft:
    case TextAlign::Left:
    case TextAlign::BottomLeft: return -1;
    case TextAlign::TopRight:
    case TextAlign::Right:
    case TextAlign::BottomRight: return 1;
    default: return 0;
    }
}

int TextLayout::VerticalOf(TextAlign align)
{
    switch (align)
    {
    case TextAlign::TopLeft:
    case TextAlign::Top:
    case TextAlign::TopRight: return 1;
    case TextAlign::BottomLeft:
    case TextAlign::Bottom:
    case TextAlign::BottomRight: return -1;
    default: return 0;
    }
}

TextBlock TextLayout::Layout(FontAtlas& font, FontFace face, int pixelSize, std::string_view text, const UIBox& rect,
                             TextAlign align)
{
    TextBlock block;
    pixelSize = std::clamp(pixelSize, FontAtlas::minPixelSize, FontAtlas::maxPixelSize);
    block.pixelSize = pixelSize;
    FontMetrics m = font.Metrics(face, pixelSize);
    block.lineHeight = m.lineHeight;
    glm::vec2 size = rect.Size();
    auto lines = BreakLines(font, face, pixelSize, Utf8::Decode(text), size.x);

    float blockHeight = static_cast<float>(lines.size()) * m.lineHeight;
    int v = VerticalOf(align);
    // The top edge of the whole block. For a rect from 0 to 100 and a block 40 high it is 100 for
    // top, 40 for bottom and 70 for middle alignment.
    float top = v > 0 ? rect.max.y : v < 0 ? rect.min.y + blockHeight : rect.Center().y + blockHeight * 0.5f;
    float firstBaseline = std::round(top - m.ascender);
    int h = HorizontalOf(align);

    for (size_t i = 0; i < lines.size(); ++i)
    {
        TextLine line;
        line.text = std::move(lines[i]);
        line.width = LineWidth(font, face, pixelSize, line.text);
        float x = h < 0 ? rect.min.x : h > 0 ? rect.max.x - line.width : rect.min.x + (size.x - line.width) * 0.5f;
        line.x = std::round(x);
        // Each baseline is rounded from the exact multiple, so errors do not add up: from 100 with
        // line height 18.4 the baselines are 100, 82, 63 and 45.
        line.baseline = std::round(firstBaseline - static_cast<float>(i) * m.lineHeight);

        float pen = line.x;
        for (size_t k = 0; k < line.text.size(); ++k)
        {
            char32_t cp = line.text[k];
            const GlyphInfo& g = font.Glyph(face, pixelSize, cp);
            // A glyph without a bitmap, such as a space, adds no quad but still moves the pen
            // below.
            if (g.size.x > 0 && g.size.y > 0)
            {
                PlacedGlyph p;
                p.codePoint = cp;
                // bearing.y is the height of the bitmap's top above the baseline. With bearing 10
                // and height 13 the quad runs from 3 below the baseline to 10 above it.
                p.min = {pen + static_cast<float>(g.bearing.x), line.baseline + static_cast<float>(g.bearing.y - g.size.y)};
                p.max = {p.min.x + static_cast<float>(g.size.x), line.baseline + static_cast<float>(g.bearing.y)};
                p.uvTopLeft = g.uvMin;
                p.uvBottomRight = g.uvMax;
                block.glyphs.push_back(p);
            }
            pen += g.advance;
            if (k + 1 < line.text.size()) pen += font.Kerning(face, pixelSize, cp, line.text[k + 1]);
        }
        block.lines.push_back(std::move(line));
    }
    return block;
}
