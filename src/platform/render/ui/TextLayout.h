#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/ui/FontAtlas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBox.h"

/// One glyph placed on the screen: its bitmap's rectangle in screen pixels
/// (y up) and where that bitmap sits in the glyph atlas.
struct PlacedGlyph
{
    char32_t codePoint = 0;
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 uvTopLeft{0.0f};
    glm::vec2 uvBottomRight{0.0f};
};

/// One line of laid-out text.
struct TextLine
{
    std::u32string text;
    float width = 0.0f;     ///< advance width in pixels, trailing spaces excluded
    float x = 0.0f;         ///< left end of the line, screen pixels
    float baseline = 0.0f;  ///< baseline height, screen pixels
};

/// Text laid out in a rectangle.
struct TextBlock
{
    std::vector<TextLine> lines;
    std::vector<PlacedGlyph> glyphs;  ///< glyphs with a visible bitmap, in reading order
    int pixelSize = 0;
    float lineHeight = 0.0f;
};

/// Measures, breaks and places text. Pens and baselines sit on whole pixels
/// so that the glyph bitmaps are drawn one texel per pixel.
class TextLayout
{
public:
    /// The advance width in pixels of one line of code points (kerning
    /// included, trailing spaces excluded).
    static float LineWidth(FontAtlas& font, FontFace face, int pixelSize, std::u32string_view line);
    /// Width of the widest line and height (lines times line height) of a
    /// UTF-8 text broken only at its newlines, in pixels.
    static glm::vec2 Measure(FontAtlas& font, FontFace face, int pixelSize, std::string_view text);
    /// Breaks a text into lines no wider than `maxWidth` pixels: at newlines,
    /// then between words; a word wider than a line on its own is broken
    /// between characters. `maxWidth` <= 0 breaks only at newlines.
    static std::vector<std::u32string> BreakLines(FontAtlas& font, FontFace face, int pixelSize,
                                                  std::u32string_view text, float maxWidth);
    /// Breaks a UTF-8 text to the width of `rect` and places its lines by
    /// `align` (left/centre/right and top/middle/bottom of the rect). Text
    /// that does not fit overflows the rect on the side away from the alignment.
    static TextBlock Layout(FontAtlas& font, FontFace face, int pixelSize, std::string_view text, const UIBox& rect,
                            TextAlign align);

    /// The horizontal part of an alignment: -1 left, 0 centre, 1 right.
    static int HorizontalOf(TextAlign align);
    /// The vertical part of an alignment: 1 top, 0 middle, -1 bottom.
    static int VerticalOf(TextAlign align);
};
