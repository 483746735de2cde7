/*
 * Writes an image to a temporary PNG and reads it back, then provokes failures in both directions.
 * PngFile reports through a bool and an error string, so each failure is checked for both.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/PngFile.h"

TEST(PngFileTest, WrittenImageReadsBackPixelForPixel)
{
    const int w = 5, h = 3;
    std::vector<uint8_t> rgba(w * h * 4);
    // Stepping by 7 gives all 60 bytes different values, so swapped channels, rows or columns
    // would show in the comparison.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 7 % 256);
    auto path = std::filesystem::temp_directory_path() / "pr_png_roundtrip.png";
    std::string error;
    ASSERT_TRUE(PngFile::Write(path.string(), w, h, rgba, error)) << error;
    int rw = 0, rh = 0;
    std::vector<uint8_t> back;
    ASSERT_TRUE(PngFile::Read(path.string(), rw, rh, back, error)) << error;
    EXPECT_EQ(rw, w);
    EXPECT_EQ(rh, h);
    EXPECT_EQ(back, rgba);
    std::filesystem::remove(path);
}

TEST(PngFileTest, FailuresAreReportedNotThrown)
{
    std::string error;
    // A 4 × 4 RGBA image needs 64 bytes, so 10 must be refused.
    std::vector<uint8_t> tooShort(10);
    EXPECT_FALSE(PngFile::Write("/tmp/pr_never.png", 4, 4, tooShort, error));
    EXPECT_FALSE(error.empty());
    std::vector<uint8_t> ok(4 * 4 * 4);
    // Clearing the string makes the next failure supply its own message.
    error.clear();
    EXPECT_FALSE(PngFile::Write("/nonexistent-dir/x.png", 4, 4, ok, error));
    EXPECT_FALSE(error.empty());
    int w = 0, h = 0;
    error.clear();
    EXPECT_FALSE(PngFile::Read("/nonexistent-dir/x.png", w, h, ok, error));
    EXPECT_FALSE(error.empty());
}
