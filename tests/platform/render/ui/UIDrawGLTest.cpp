// Draws the sample HUD with OpenGL (under Xvfb when there is no display) and
// checks pixels against the layout and colour rules; writes the picture to
// $PR_UI_SNAPSHOT_DIR (or the temp folder) for a person to look at.
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "GLTestContext.h"
#include "SampleHud.h"
#include "platform/render/ui/UIRenderer.h"
#include "SampleStyle.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "support/SceneFixture.h"

namespace
{
constexpr glm::vec4 background{0.55f, 0.70f, 0.80f, 1.0f};

std::filesystem::path SnapshotDir()
{
    const char* dir = std::getenv("PR_UI_SNAPSHOT_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
}

glm::ivec4 Bytes(glm::vec4 c) { return glm::ivec4(glm::round(glm::clamp(c, 0.0f, 1.0f) * 255.0f)); }

void ExpectNear(glm::ivec4 actual, glm::ivec4 expected, int tolerance, const char* what)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " channel " << i;
}

glm::ivec2 CentreOf(const Image& img)
{
    glm::vec2 c = UIRect::ScreenRectOf(img.gameObject()).Center();
    return {static_cast<int>(c.x), static_cast<int>(c.y)};
}
}

class UIDrawGLTest : public SceneFixture
{
protected:
    void SetUp() override
    {
        gl = std::make_unique<GLTestContext>(1280, 720);
        if (!gl->ok()) GTEST_SKIP() << "no GL context (run under xvfb-run): " << gl->why();
        ui = &scene->Service<UIRenderer>();
    }
    void TearDown() override
    {
        if (ui) ui->ReleaseGpu();
        gl.reset();
    }

    std::unique_ptr<GLTestContext> gl;
    UIRenderer* ui = nullptr;
};

TEST_F(UIDrawGLTest, SampleHudDrawsWhereTheLayoutPutsIt)
{
    SampleHud hud = SampleHud::Build(*scene);
    Step();
    gl->Clear(background);
    // Through the overlay callback, as the 3-D renderer calls it: it loads
    // the atlases and builds the GL side on first use.
    ui->Overlay()(1280, 720);
    EXPECT_FALSE(log.Contains("UI drawing off"));
    EXPECT_FALSE(ui->lastList().Empty());
    auto image = gl->Read();
    ASSERT_TRUE(gl->WritePng(image, (SnapshotDir() / "ui_sample_hud.png").string()));

    // The cash text: glyph boxes hold pixels of the cash colour over the bar.
    const DrawnText* cash = nullptr;
    for (auto& d : ui->builder().texts())
        if (d.text == hud.cashText) cash = &d;
    ASSERT_NE(cash, nullptr);
    int inked = 0, total = 0;
    for (const PlacedGlyph& g : cash->block.glyphs)
        for (int y = static_cast<int>(g.min.y); y < static_cast<int>(g.max.y); ++y)
            for (int x = static_cast<int>(g.min.x); x < static_cast<int>(g.max.x); ++x)
            {
                glm::ivec4 p = gl->PixelAt(image, x, y);
                ++total;
                // The cash colour is yellow: strong red and green, little blue.
                if (p.r > 200 && p.g > 170 && p.b < 120) ++inked;
            }
    ASSERT_GT(total, 0);
    EXPECT_GT(inked, total / 10) << "cash glyphs barely drawn";
    // Solid text pixels exist (crisp glyphs reach full coverage).
    EXPECT_GT(inked, 50);

    // The bar itself, left of the coin: bar colour blended over the background.
    glm::vec4 barOver = UIStyle::barColor * UIStyle::barColor.a + background * (1.0f - UIStyle::barColor.a);
    ExpectNear(gl->PixelAt(image, 4, 715), Bytes(barOver), 3, "top bar");
    // Nothing drawn in the middle of the left side: background.
    ExpectNear(gl->PixelAt(image, 300, 400), Bytes(background), 1, "background");

    // Buttons: the plain one in its colour; pressed darker; non-interactable greyed.
    auto sample = [&](const Image& img) {
        // Just inside the top-left corner's slice, clear of icon and caption.
        UIBox r = UIRect::ScreenRectOf(img.gameObject());
        return gl->PixelAt(image, static_cast<int>(r.min.x + r.Size().x * 0.5f), static_cast<int>(r.max.y - 4));
    };
    ExpectNear(sample(*hud.useButton), Bytes(UIStyle::accentGreen), 3, "use button");
    ExpectNear(sample(*hud.pressedButton), Bytes(UIDrawBuilder::ButtonLook(UIStyle::accentBlue, true, true)), 3,
               "pressed button");
    glm::vec4 grey = UIDrawBuilder::ButtonLook(UIStyle::accentOrange, false, false);
    glm::vec4 greyOver = grey * grey.a + background * (1.0f - grey.a);
    ExpectNear(sample(*hud.greyedButton), Bytes(greyOver), 3, "greyed button");

    // The radial fill covers a quarter from twelve o'clock clockwise: the
    // upper-right quadrant is orange, the other three show the background.
    glm::ivec2 c = CentreOf(*hud.radial);
    UIBox dial = UIRect::ScreenRectOf(hud.radial->gameObject());
    int q = static_cast<int>(dial.Size().x * 0.2f);
    ExpectNear(gl->PixelAt(image, c.x + q, c.y + q), Bytes(UIStyle::accentOrange), 3, "filled quadrant");
    ExpectNear(gl->PixelAt(image, c.x - q, c.y + q), Bytes(background), 1, "unfilled upper left");
    ExpectNear(gl->PixelAt(image, c.x + q, c.y - q), Bytes(background), 1, "unfilled lower right");
}

TEST_F(UIDrawGLTest, SpriteGalleryForInspection)
{
    // Every sprite on a light card, eight to a row, with its name beneath.
    auto& root = scene->CreateObject("Gallery");
    root.AddComponent<Canvas>();
    auto& card = SampleHud::Element(*scene, root, "Card", {0.5f, 0.5f}, {1900, 1060}, {0, 0});
    card.AddComponent<Image>().color = UIStyle::panelColor;
    std::string error;
    ASSERT_TRUE(ui->Load(error)) << error;
    ASSERT_TRUE(ui->InitGpu(error)) << error;
    auto names = ui->sprites().Names();
    for (size_t i = 0; i < names.size(); ++i)
    {
        glm::vec2 at{40.0f + static_cast<float>(i % 9) * 205.0f, -40.0f - static_cast<float>(i / 9) * 250.0f};
        auto& cell = SampleHud::Element(*scene, card, names[i], {0, 1}, {160, 160}, at);
        auto& img = cell.AddComponent<Image>();
        img.sprite = names[i];
        img.color = i % 3 == 0 ? UIStyle::accentBlue : i % 3 == 1 ? UIStyle::accentGreen : UIStyle::accentOrange;
        auto& label = SampleHud::Element(*scene, cell, "Name", {0.5f, 0}, {230, 40}, {0, -44});
        auto& t = label.AddComponent<Text>();
        t.text = names[i];
        t.fontSize = UIStyle::smallText;
        t.color = UIStyle::textDark;
    }
    auto& sample = SampleHud::Element(*scene, card, "Latin1", {0.5f, 0}, {1800, 60}, {0, 20});
    auto& t = sample.AddComponent<Text>();
    t.text = "Caf\xC3\xA9 cr\xC3\xA8me br\xC3\xBBl\xC3\xA9\x65 \xC2\xA3\x35 \xE2\x80\x94 $12.50 \xC3\x9C\x62\x65r \xC3\x85ngstr\xC3\xB6m \xC2\xBD";
    t.fontSize = UIStyle::bodyText;
    t.color = UIStyle::textDark;
    Step();
    gl->Clear(background);
    EXPECT_EQ(ui->Draw(1280, 720), 1);  // the whole UI in one draw call
    auto image = gl->Read();
    ASSERT_TRUE(gl->WritePng(image, (SnapshotDir() / "ui_sprite_gallery.png").string()));
    // Each sprite's centre row holds some of its tint (every icon has ink near its middle row).
    for (size_t i = 0; i < names.size(); ++i)
    {
        UIBox r = UIRect::ScreenRectOf(*scene->Find("Gallery/Card/" + names[i]));
        int y = static_cast<int>(r.Center().y);
        bool any = false;
        glm::ivec4 bg = Bytes(UIStyle::panelColor * UIStyle::panelColor.a + background * (1.0f - UIStyle::panelColor.a));
        for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max.x) && !any; ++x)
        {
            glm::ivec4 p = gl->PixelAt(image, x, y);
            any = std::abs(p.r - bg.r) + std::abs(p.g - bg.g) + std::abs(p.b - bg.b) > 60;
        }
        EXPECT_TRUE(any) << names[i] << " left no mark across its middle";
    }
}

TEST_F(UIDrawGLTest, LeavesTheRenderersStateAsItFoundIt)
{
    auto& root = scene->CreateObject("UI");
    root.AddComponent<Canvas>();
    auto& label = SampleHud::Element(*scene, root, "Label", {0.5f, 0.5f}, {400, 80}, {0, 0});
    label.AddComponent<Image>().sprite = "RoundedRect";
    label.AddComponent<Text>().text = "State";
    std::string error;
    ASSERT_TRUE(ui->Load(error)) << error;
    ASSERT_TRUE(ui->InitGpu(error)) << error;

    GLuint textures[2] = {0, 0};
    glGenTextures(2, textures);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures[0]);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, textures[1]);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

    EXPECT_EQ(ui->Draw(1280, 720), 1);

    GLint unit = 0, bound0 = 0, bound1 = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    EXPECT_EQ(unit, GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound0);
    glActiveTexture(GL_TEXTURE1);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound1);
    glActiveTexture(GL_TEXTURE0);
    EXPECT_EQ(static_cast<GLuint>(bound0), textures[0]);
    EXPECT_EQ(static_cast<GLuint>(bound1), textures[1]);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLboolean mask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_EQ(mask, GL_TRUE);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glDeleteTextures(2, textures);
}
