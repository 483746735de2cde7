#include <gtest/gtest.h>

#include "platform/render/Material.h"
#include "platform/render/ProceduralTexture.h"

namespace
{
const glm::vec4 kA{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kB{0.0f, 0.0f, 1.0f, 1.0f};

void ExpectColor(const TextureImage& img, int x, int y, const glm::vec4& c)
{
    glm::vec4 p = img.Pixel(x, y);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(p[k], c[k], 1.0f / 255.0f) << "pixel " << x << "," << y;
}
}

TEST(ProceduralTextureTest, RegularPatternsPlaceTheirColoursByCell)
{
    // 64 px, 4 cells: each cell is 16 px.
    TextureImage checker = ProceduralTexture::Generate(TexturePattern::Checker, kA, kB, 64, 4);
    ASSERT_EQ(checker.rgba.size(), 64u * 64u * 4u);
    struct Case { int x, y; glm::vec4 c; } cells[] = {
        {8, 8, kA}, {24, 8, kB}, {8, 24, kB}, {24, 24, kA}, {56, 56, kA}, {40, 56, kB},
    };
    for (const Case& c : cells) ExpectColor(checker, c.x, c.y, c.c);

    // Stripes: 4 pairs across → bands of 8 px alternating a, b along x only.
    TextureImage stripes = ProceduralTexture::Generate(TexturePattern::Stripes, kA, kB, 64, 4);
    for (int y : {0, 33, 63})
    {
        ExpectColor(stripes, 3, y, kA);
        ExpectColor(stripes, 11, y, kB);
        ExpectColor(stripes, 19, y, kA);
    }

    // Tiles: grout (b) along each cell's first rows and columns, a inside.
    TextureImage tiles = ProceduralTexture::Generate(TexturePattern::Tiles, kA, kB, 64, 4);
    ExpectColor(tiles, 8, 8, kA);
    ExpectColor(tiles, 16, 8, kB);
    ExpectColor(tiles, 8, 32, kB);
    // Small tiles (8 px) still get a grout line one pixel wide.
    TextureImage small = ProceduralTexture::Generate(TexturePattern::Tiles, kA, kB, 64, 8);
    for (int k = 0; k < 8; ++k)
    {
        ExpectColor(small, 8 * k, 4, kB);
        ExpectColor(small, 8 * k + 4, 4, kA);
    }
}

TEST(ProceduralTextureTest, OrganicPatternsStayBetweenTheirColoursAndFollowTheSeed)
{
    for (TexturePattern p : {TexturePattern::Noise, TexturePattern::Wood})
    {
        TextureImage img = ProceduralTexture::Generate(p, kA, kB, 32, 4, 7);
        bool varies = false;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
            {
                glm::vec4 c = img.Pixel(x, y);
                EXPECT_NEAR(c.r + c.b, 1.0f, 2.0f / 255.0f);  // a mix of red and blue only
                EXPECT_EQ(c.g, 0.0f);
                varies = varies || std::abs(c.r - img.Pixel(0, 0).r) > 0.05f;
            }
        EXPECT_TRUE(varies);
        EXPECT_EQ(ProceduralTexture::Generate(p, kA, kB, 32, 4, 7).rgba, img.rgba);
        EXPECT_NE(ProceduralTexture::Generate(p, kA, kB, 32, 4, 8).rgba, img.rgba);
    }
}

TEST(ProceduralTextureTest, MaterialTextureMixesItsColourWithTheAccent)
{
    auto m = Material::Patterned({0.0f, 1.0f, 0.0f, 0.5f}, TexturePattern::Checker, kB, 2);
    TextureImage img = m->MakeTexture();
    // The base colour is opaque in the texture; the material's alpha applies when drawn.
    ExpectColor(img, 4, 4, {0.0f, 1.0f, 0.0f, 1.0f});
    ExpectColor(img, 40, 4, kB);
    EXPECT_TRUE(m->hasTexture());
    EXPECT_TRUE(m->isTransparent());
    uint32_t v = m->version();
    m->MarkChanged();
    EXPECT_EQ(m->version(), v + 1);
}
