#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FontTestSupport.h"
#include "platform/render/ui/TextLayout.h"
#include "platform/render/ui/Utf8.h"

namespace
{
constexpr FontFace R = FontFace::Regular;

float Advance(char32_t c, int px, FontFace face = R) { return SharedFont().Glyph(face, px, c).advance; }
float Width(std::u32string_view s, int px, FontFace face = R) { return TextLayout::LineWidth(SharedFont(), face, px, s); }
}

TEST(Utf8Test, DecodesAsciiLatin1AndMalformedInput)
{
    struct Case
    {
        std::string in;
        std::u32string out;
    };
    const std::vector<Case> cases = {
        {"$5", U"$5"},
        {"caf\xC3\xA9", U"caf\u00E9"},
        {"\xC2\xA3\xC3\xBF", U"\u00A3\u00FF"},       // pound sign, y with diaeresis
        {"\xE2\x82\xAC", U"\u20AC"},                 // euro sign (three bytes)
        {"\xF0\x9F\x9B\x92", U"\U0001F6D2"},         // four bytes
        {"a\xFFz", U"a\uFFFDz"},                     // stray byte
        {"\xC3", U"\uFFFD"},                         // truncated sequence
        {"\xC0\xAF", U"\uFFFD\uFFFD"},               // overlong encoding
        {"\xE2\x82z", U"\uFFFD\uFFFDz"},            // cut short: the lead, then the lone continuation byte
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Utf8::Decode(c.in), c.out) << c.in;
    }
}

TEST(FontAtlasTest, MissingFontFileIsAClearError)
{
    FontAtlas font;
    std::string error;
    EXPECT_FALSE(font.Load(error, "/nonexistent/DejaVuSans.ttf"));
    EXPECT_NE(error.find("/nonexistent/DejaVuSans.ttf"), std::string::npos) << error;
    EXPECT_FALSE(font.isLoaded());
}

TEST(FontAtlasTest, MetricsFollowTheFaceDesign)
{
    // DejaVu Sans: 2048 units per em, ascender 1901, descender -483, line gap 0.
    for (int px : {12, 20, 36, 64})
    {
        FontMetrics m = SharedFont().Metrics(R, px);
        EXPECT_NEAR(m.ascender, px * 1901.0f / 2048.0f, 1.0f) << px;
        EXPECT_NEAR(m.descender, px * -483.0f / 2048.0f, 1.0f) << px;
        EXPECT_NEAR(m.lineHeight, px * 2384.0f / 2048.0f, 1.0f) << px;
    }
    // Latin-1 letters and the dollar sign are in both faces.
    for (FontFace face : {FontFace::Regular, FontFace::Bold})
        for (char32_t c : {U'$', U'\u00E9', U'\u00D6', U'\u00A3', U'\u00BD'})
            EXPECT_NE(SharedFont().Glyph(face, 20, c).index, 0u) << static_cast<uint32_t>(c);
}

TEST(FontAtlasTest, GlyphBitmapsLandInTheAtlasAtTheirPlace)
{
    FontAtlas& font = SharedFont();
    const GlyphInfo& g = font.Glyph(R, 40, U'M');
    ASSERT_GT(g.size.x, 0);
    // The atlas rectangle has the bitmap's size and holds solid ink for an 'M'.
    glm::vec2 texels = (g.uvMax - g.uvMin) * static_cast<float>(FontAtlas::atlasSize);
    EXPECT_FLOAT_EQ(texels.x, static_cast<float>(g.size.x));
    EXPECT_FLOAT_EQ(texels.y, static_cast<float>(g.size.y));
    glm::ivec2 at = glm::ivec2(glm::round(g.uvMin * static_cast<float>(FontAtlas::atlasSize)));
    int solid = 0;
    for (int y = 0; y < g.size.y; ++y)
        for (int x = 0; x < g.size.x; ++x)
            if (font.pixels()[static_cast<size_t>(at.y + y) * FontAtlas::atlasSize + static_cast<size_t>(at.x + x)] == 255) ++solid;
    EXPECT_GT(solid, g.size.x * g.size.y / 5);
    // A cap-height letter stands on the baseline: its top is about 0.73 em up.
    EXPECT_NEAR(g.bearing.y, 40 * 0.729f, 1.5f);
}

TEST(TextMeasureTest, WidthIsTheSumOfAdvancesAndHeightCountsLines)
{
    FontAtlas& font = SharedFont();
    const int px = 24;
    float lh = font.Metrics(R, px).lineHeight;
    // Repeats of one letter: no kerning between equal letters here.
    EXPECT_FLOAT_EQ(TextLayout::Measure(font, R, px, "OOOO").x, 4 * Advance(U'O', px));
    EXPECT_FLOAT_EQ(TextLayout::Measure(font, R, px, "O O").x, 2 * Advance(U'O', px) + Advance(U' ', px));
    // Trailing spaces do not count; a newline starts a new line.
    EXPECT_FLOAT_EQ(TextLayout::Measure(font, R, px, "OO   ").x, 2 * Advance(U'O', px));
    glm::vec2 two = TextLayout::Measure(font, R, px, "O\nOOO");
    EXPECT_FLOAT_EQ(two.x, 3 * Advance(U'O', px));
    EXPECT_FLOAT_EQ(two.y, 2 * lh);
    EXPECT_FLOAT_EQ(TextLayout::Measure(font, R, px, "a\n\nb").y, 3 * lh);
    // UTF-8 counts code points: "\xC3\xA9" is one glyph.
    EXPECT_FLOAT_EQ(TextLayout::Measure(font, R, px, "\xC3\xA9\xC3\xA9").x, 2 * Advance(U'\u00E9', px));
    // Narrow letters measure narrower than wide ones; bold is wider than regular.
    EXPECT_LT(TextLayout::Measure(font, R, px, "iiii").x, TextLayout::Measure(font, R, px, "WWWW").x);
    EXPECT_GT(TextLayout::Measure(font, FontFace::Bold, px, "Cash").x, TextLayout::Measure(font, R, px, "Cash").x);
    // Twice the size is about twice the width (hinting moves it a little).
    float w12 = TextLayout::Measure(font, R, 12, "Tomato Sauce").x;
    float w24 = TextLayout::Measure(font, R, 24, "Tomato Sauce").x;
    EXPECT_NEAR(w24 / w12, 2.0f, 0.15f);
}

TEST(TextMeasureTest, KerningPairsChangeTheWidth)
{
    FontAtlas& font = SharedFont();
    const int px = 48;
    float k = font.Kerning(R, px, U'A', U'V');
    // DejaVu Sans pulls "AV" together.
    EXPECT_LT(k, 0.0f);
    EXPECT_FLOAT_EQ(Width(U"AV", px), Advance(U'A', px) + Advance(U'V', px) + k);
    // Placed glyphs follow the kerned pen.
    TextBlock b = TextLayout::Layout(font, R, px, "AV", {{0, 0}, {400, 100}}, TextAlign::Left);
    ASSERT_EQ(b.glyphs.size(), 2u);
    const GlyphInfo& v = font.Glyph(R, px, U'V');
    EXPECT_FLOAT_EQ(b.glyphs[1].min.x, Advance(U'A', px) + k + static_cast<float>(v.bearing.x));
}

TEST(TextBreakTest, BreaksBetweenWordsThenInsideLongWords)
{
    FontAtlas& font = SharedFont();
    const int px = 20;
    float two = Width(U"ab ab", px);
    struct Case
    {
        const char* name;
        std::u32string text;
        float maxWidth;
        std::vector<std::u32string> lines;
    };
    const std::vector<Case> cases = {
        {"two words fit exactly", U"ab ab ab ab", two, {U"ab ab", U"ab ab"}},
        {"one pixel short", U"ab ab ab ab", two - 1.0f, {U"ab", U"ab", U"ab", U"ab"}},
        {"everything fits", U"ab ab ab ab", 10000.0f, {U"ab ab ab ab"}},
        {"no wrapping width", U"ab ab ab ab", 0.0f, {U"ab ab ab ab"}},
        {"newlines always break", U"ab\nab ab", 10000.0f, {U"ab", U"ab ab"}},
        {"empty paragraph kept", U"ab\n\nab", 10000.0f, {U"ab", U"", U"ab"}},
        {"long word split", U"aaaaaaaa", Width(U"aaa", px), {U"aaa", U"aaa", U"aa"}},
        {"runs of spaces collapse at breaks", U"ab   ab", Width(U"ab", px), {U"ab", U"ab"}},
    };
    for (const auto& c : cases)
    {
        auto lines = TextLayout::BreakLines(font, R, px, c.text, c.maxWidth);
        EXPECT_EQ(lines, c.lines) << c.name;
        if (c.maxWidth > 0.0f)
        {
            for (auto& l : lines) EXPECT_LE(Width(l, px), c.maxWidth + 0.01f) << c.name;
        }
    }
}

TEST(TextAlignTest, LinesArePlacedByTheAlignment)
{
    FontAtlas& font = SharedFont();
    const int px = 20;
    const UIBox rect{{100.0f, 200.0f}, {400.0f, 300.0f}};
    FontMetrics m = font.Metrics(R, px);
    float w = Width(U"Hi", px);
    const float left = 100.0f, centre = std::round(100.0f + (300.0f - w) / 2.0f), right = std::round(400.0f - w);
    const float top = std::round(300.0f - m.ascender);
    const float middle = std::round(250.0f + m.lineHeight / 2.0f - m.ascender);
    const float bottom = std::round(200.0f + m.lineHeight - m.ascender);
    struct Case
    {
        TextAlign align;
        float x, baseline;
    };
    const std::vector<Case> cases = {
        {TextAlign::TopLeft, left, top},          {TextAlign::Top, centre, top},
        {TextAlign::TopRight, right, top},        {TextAlign::Left, left, middle},
        {TextAlign::Center, centre, middle},      {TextAlign::Right, right, middle},
        {TextAlign::BottomLeft, left, bottom},    {TextAlign::Bottom, centre, bottom},
        {TextAlign::BottomRight, right, bottom},
    };
    const GlyphInfo& h = font.Glyph(R, px, U'H');
    for (const auto& c : cases)
    {
        TextBlock b = TextLayout::Layout(font, R, px, "Hi", rect, c.align);
        ASSERT_EQ(b.lines.size(), 1u);
        EXPECT_FLOAT_EQ(b.lines[0].x, c.x) << static_cast<int>(c.align);
        EXPECT_FLOAT_EQ(b.lines[0].baseline, c.baseline) << static_cast<int>(c.align);
        // The first glyph's bitmap sits at the pen plus its bearing.
        ASSERT_FALSE(b.glyphs.empty());
        EXPECT_FLOAT_EQ(b.glyphs[0].min.x, c.x + static_cast<float>(h.bearing.x));
        EXPECT_FLOAT_EQ(b.glyphs[0].max.y, c.baseline + static_cast<float>(h.bearing.y));
        EXPECT_FLOAT_EQ(b.glyphs[0].max.y - b.glyphs[0].min.y, static_cast<float>(h.size.y));
        // Glyph boxes stay inside the rect for text that fits.
        for (auto& g : b.glyphs)
        {
            EXPECT_GE(g.min.x, rect.min.x);
            EXPECT_LE(g.max.x, rect.max.x);
            EXPECT_GE(g.min.y, rect.min.y);
            EXPECT_LE(g.max.y, rect.max.y);
        }
    }
}

TEST(TextAlignTest, WrappedBlockIsCentredAsAWhole)
{
    FontAtlas& font = SharedFont();
    const int px = 20;
    FontMetrics m = font.Metrics(R, px);
    float lineW = Width(U"ab ab", px);
    const UIBox rect{{0.0f, 0.0f}, {lineW, 200.0f}};
    TextBlock b = TextLayout::Layout(font, R, px, "ab ab ab ab ab ab", rect, TextAlign::Center);
    ASSERT_EQ(b.lines.size(), 3u);
    // Three lines: the block is 3 line heights tall around the centre.
    float first = std::round(100.0f + 1.5f * m.lineHeight - m.ascender);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(b.lines[i].baseline, std::round(first - static_cast<float>(i) * m.lineHeight)) << i;
}

TEST(FontAtlasTest, AFullAtlasStartsAgainWithFreshGlyphs)
{
    FontAtlas font;  // its own atlas: this test fills it
    std::string error;
    ASSERT_TRUE(font.Load(error)) << error;
    const uint64_t start = font.generation();
    // Large glyphs at many sizes soon exceed one atlas.
    for (int px = 60; px <= FontAtlas::maxPixelSize && font.generation() == start; px += 4)
        for (char32_t c = U'A'; c <= U'Z' && font.generation() == start; ++c) font.Glyph(FontFace::Bold, px, c);
    ASSERT_EQ(font.generation(), start + 1) << "the atlas never filled";
    // After the clear, a glyph is rasterised again into the fresh atlas.
    const GlyphInfo g = font.Glyph(R, 30, U'W');
    glm::ivec2 at = glm::ivec2(glm::round(g.uvMin * static_cast<float>(FontAtlas::atlasSize)));
    int ink = 0;
    for (int y = 0; y < g.size.y; ++y)
        for (int x = 0; x < g.size.x; ++x)
            ink += font.pixels()[static_cast<size_t>(at.y + y) * FontAtlas::atlasSize + static_cast<size_t>(at.x + x)] > 128;
    EXPECT_GT(ink, g.size.x * g.size.y / 6);
    // The white texel for untextured quads survives the clear.
    EXPECT_EQ(font.pixels()[0], 255);
}
