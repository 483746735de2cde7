// Starts the real game in a window (under the X server the test command
// provides), takes a screenshot and checks what a player sees.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/render/PngFile.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "scenario/WorldFixture.h"
#include "scene/UiKit.h"

namespace
{
struct Pixels
{
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    glm::ivec3 At(int x, int yFromBottom) const
    {
        // PNG rows run from the top.
        size_t i = (static_cast<size_t>(height - 1 - yFromBottom) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

std::string Binary() { return std::string(PR_BINARY_DIR) + "/src/pantry-run"; }

using WindowRun = WorldFixture;
}

TEST_F(WindowRun, ScreenshotShowsTheShopAndTheCashWhereTheLayoutPutsIt)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the test command starts one)";
    auto shot = dataDir / "shot.png";
    std::filesystem::create_directories(dataDir);
    std::string cmd = "LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 '" + Binary() + "' --data-dir '" +
                      dataDir.string() + "' --width 1280 --height 720 --seconds 2.2 --screenshot '" + shot.string() +
                      "@2' > '" + (dataDir / "run.log").string() + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "the game did not run; see " << (dataDir / "run.log");
    Pixels px;
    std::string error;
    ASSERT_TRUE(PngFile::Read(shot.string(), px.width, px.height, px.rgba, error)) << error;
    ASSERT_EQ(px.width, 1280);
    ASSERT_EQ(px.height, 720);

    // Neither blank nor one colour: many distinct colours across the frame.
    std::set<int> colours;
    for (int y = 0; y < px.height; y += 7)
        for (int x = 0; x < px.width; x += 7)
        {
            glm::ivec3 c = px.At(x, y) / 16;
            colours.insert(c.r * 256 + c.g * 16 + c.b);
        }
    EXPECT_GT(colours.size(), 40u);

    // Where the layout puts the cash text at 1280 × 720, its green ink is drawn.
    Start(0.1);
    Canvas::SetScreenSize({1280, 720});
    UIBox box = UIRect::ScreenRectOf(Find("UI/TopBar/Cash/Value"));
    Canvas::SetScreenSize({1920, 1080});
    int ink = 0, samples = 0;
    for (int y = static_cast<int>(box.min.y); y < static_cast<int>(box.max.y); ++y)
        for (int x = static_cast<int>(box.min.x); x < static_cast<int>(box.min.x) + 110; ++x)
        {
            glm::ivec3 c = px.At(x, y);
            ++samples;
            if (c.g > 160 && c.g > c.r + 40 && c.g > c.b + 40) ++ink;  // the money green
        }
    ASSERT_GT(samples, 0);
    EXPECT_GT(ink, 40) << "no cash-coloured text inside " << box.min.x << "," << box.min.y << " – " << box.max.x << ","
                       << box.max.y;
}

TEST_F(WindowRun, AScriptsScreenshotJustBeforeItQuitsIsStillWritten)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the test command starts one)";
    std::filesystem::create_directories(dataDir);
    auto shot = dataDir / "last.png";
    auto script = dataDir / "shot.txt";
    {
        std::ofstream out(script);
        out << "wait 0.3\nscreenshot \"" << shot.string() << "\"\nquit\n";
    }
    std::string cmd = "LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 '" + Binary() + "' --data-dir '" +
                      dataDir.string() + "' --width 640 --height 360 --script '" + script.string() + "' > '" +
                      (dataDir / "run.log").string() + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "the game did not run; see " << (dataDir / "run.log");
    Pixels px;
    std::string error;
    ASSERT_TRUE(PngFile::Read(shot.string(), px.width, px.height, px.rgba, error)) << error;
    EXPECT_EQ(px.width, 640);
}

TEST_F(WindowRun, TheShopFloorUnderItsRoofIsEvenlyLitWithNoPatchOfSun)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the test command starts one)";
    std::filesystem::create_directories(dataDir);
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0})");
    const std::vector<std::string> views = {"Shop/ShelfPlaces/1", "Shop/ShelfPlaces/2", "Shop/ShelfPlaces/3",
                                            "Shop/ShelfPlaces/4"};
    auto script = dataDir / "floor.txt";
    {
        std::ofstream out(script);
        out << "wait 3.2\n";  // past the loading screen and the start panel
        for (size_t i = 0; i < views.size(); ++i)
            out << "look " << views[i] << "\nwait 0.2\nscreenshot \"" << (dataDir / ("floor" + std::to_string(i) + ".png")).string()
                << "\"\n";
        out << "quit\n";
    }
    std::string cmd = "LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 '" + Binary() + "' --data-dir '" +
                      dataDir.string() + "' --width 1280 --height 720 --script '" + script.string() + "' > '" +
                      (dataDir / "run.log").string() + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "the game did not run; see " << (dataDir / "run.log");
    for (size_t i = 0; i < views.size(); ++i)
    {
        SCOPED_TRACE(views[i]);
        Pixels px;
        std::string error;
        ASSERT_TRUE(PngFile::Read((dataDir / ("floor" + std::to_string(i) + ".png")).string(), px.width, px.height,
                                  px.rgba, error))
            << error;
        // The floor between the player and the point looked at, up to a little past it.
        std::vector<int> lum;
        for (int y = 60; y < 420; y += 3)
            for (int x = 300; x < 980; x += 3)
            {
                glm::ivec3 c = px.At(x, y);
                // The floor's warm cream, lit or in shade; not the skirting or a cold fridge.
                if (c.r > c.b + 4 && c.r >= c.g) lum.push_back((c.r * 3 + c.g * 6 + c.b) / 10);
            }
        ASSERT_GT(lum.size(), 5000u) << "the floor is not in view";
        std::sort(lum.begin(), lum.end());
        int dark = lum[lum.size() / 50], bright = lum[lum.size() * 49 / 50];
        // Tiles and grout (blurred far off) differ by a fifth at most; sun and shadow by half or more.
        EXPECT_GE(dark, bright * 75 / 100) << "floor from " << dark << " to " << bright;
        EXPECT_GT(dark, 120) << "the floor is dim";
    }
}
