#include <gtest/gtest.h>

#include "platform/render/ui/TextImage.h"

namespace
{
/// Bounding box (x0, y0, x1, y1; rows from v = 0) of the pixels that differ from black.
glm::ivec4 Ink(const TextureImage& img, int& count)
{
    glm::ivec4 box(img.width, img.height, -1, -1);
    count = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.Pixel(x, y).r > 0.5f)
            {
                ++count;
                box = {std::min(box.x, x), std::min(box.y, y), std::max(box.z, x), std::max(box.w, y)};
            }
    return box;
}

const glm::vec4 kBlack(0, 0, 0, 1), kWhite(1, 1, 1, 1);
}

TEST(TextImageTest, AWordIsDrawnCentredAndUprightInsideTheMargins)
{
    TextureImage img = TextImage::Draw(256, 96, kBlack, {{"OPEN", 0.6f, kWhite, FontFace::Bold}});
    ASSERT_EQ(img.width, 256);
    ASSERT_EQ(img.height, 96);
    int n = 0;
    glm::ivec4 box = Ink(img, n);
    ASSERT_GT(n, 500) << "no text drawn";
    EXPECT_NEAR((box.x + box.z) / 2.0, 128.0, 6.0);
    EXPECT_NEAR((box.y + box.w) / 2.0, 48.0, 8.0);
    // Capitals 0.6 of the height tall give ink about 0.4–0.6 of it.
    EXPECT_GT(box.w - box.y, 30);
    EXPECT_LT(box.w - box.y, 62);
    // Upright (rows from v = 0 up): a "T" has its bar in the upper half.
    TextureImage t = TextImage::Draw(96, 96, kBlack, {{"T", 0.6f, kWhite, FontFace::Bold}});
    glm::ivec4 tb = Ink(t, n);
    int upper = 0, lower = 0;
    for (int y = tb.y; y <= tb.w; ++y)
        for (int x = tb.x; x <= tb.z; ++x) (y > (tb.y + tb.w) / 2 ? upper : lower) += t.Pixel(x, y).r > 0.5f;
    EXPECT_GT(upper, lower * 3 / 2);
}

TEST(TextImageTest, LongLinesShrinkToFitAndLinesStackTopDown)
{
    TextureImage wide = TextImage::Draw(128, 64, kBlack, {{"GROCERIES & DELIVERY", 0.5f, kWhite, FontFace::Bold}});
    int n = 0;
    glm::ivec4 box = Ink(wide, n);
    ASSERT_GT(n, 50);
    EXPECT_GE(box.x, 4);
    EXPECT_LE(box.z, 123);

    // Two lines: the first one's ink lies above (at larger v than) the second one's.
    TextureImage two = TextImage::Draw(128, 128, kBlack,
                                       {{"AAAA", 0.25f, kWhite, FontFace::Bold}, {"....", 0.25f, {1, 0, 0, 1}, FontFace::Bold}});
    double whiteY = 0, redY = 0;
    int whites = 0, reds = 0;
    for (int y = 0; y < two.height; ++y)
        for (int x = 0; x < two.width; ++x)
        {
            glm::vec4 c = two.Pixel(x, y);
            if (c.g > 0.5f) whiteY += y, ++whites;
            else if (c.r > 0.5f) redY += y, ++reds;
        }
    ASSERT_GT(whites, 0);
    ASSERT_GT(reds, 0);
    EXPECT_GT(whiteY / whites, redY / reds + 10.0);
}
