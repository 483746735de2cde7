#pragma once
// A new game's tutorial played by input in the whole authored world: the
// moves a person makes through the welcome card, the first carton, the shelf,
// the trash can and the sign, shared by the tutorial's scenarios.
#include <string>

#include "WorldFixture.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "player/FPS_CameraSetup.h"
#include "store/ProductBox.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialWaypoint.h"

class TutorialPlay : public WorldFixture
{
protected:
    static constexpr const char* kCarton = "Shop/Stock/Boxes/BlueberryYogurtBox";
    static constexpr const char* kUnit = "Shop/Stock/Furniture/SingleFridge";
    static constexpr const char* kLevel = "Shop/Stock/Furniture/SingleFridge/Model/Level1";
    static constexpr const char* kArrow = "UI/Tutorial/Waypoint/Arrow";

    TutorialPlay() { worldOptions.ads = "none"; }
    bool Click(const std::string& path)
    {
        std::string why;
        bool ok = scene->Service<UIEventSystem>().ClickElement(Find(path), &why);
        EXPECT_TRUE(ok) << path << ": " << why;
        return ok;
    }
    int Step() { return TutorialManager::instance->currentTutorialStep; }
    TutorialWaypoint& Arrow() { return *TutorialManager::instance->tutorialWaypoint.Get(); }
    /// The arrow's centre in screen pixels and where the place it points at projects to.
    void ExpectArrowOnItsTarget()
    {
        TutorialWaypoint& w = Arrow();
        ASSERT_TRUE(Find(kArrow).activeInHierarchy());
        ASSERT_EQ(w.cue(), TutorialWaypoint::Cue::OnTarget);
        const glm::vec3 v = Camera::Main()->WorldToViewportPoint(w.TargetPoint());
        const glm::vec2 screen = Canvas::ScreenSize();
        const glm::vec2 at = UIRect::ScreenRectOf(Find(kArrow)).Center();
        EXPECT_NEAR(at.x, v.x * screen.x, 3.0f);
        EXPECT_NEAR(at.y, v.y * screen.y, 3.0f);
    }
    /// Turns the view half a turn from where it looks.
    void TurnAround()
    {
        auto* look = Find("Player").GetComponent<FPS_CameraSetup>();
        look->yInput += 180.0f;
        look->xInput = 0.0f;
        RunSeconds(0.5);
    }
    void PassTheWelcomeScreen()
    {
        RunSeconds(2.0);
        ASSERT_TRUE(Click("UI/Tutorial/WelcomeScreen/Inner/Continue"));
        RunSeconds(1.7);  // the card shrinks (0.5 s), and a second later the controls show
        ASSERT_TRUE(Find("UI/Tutorial/WelcomeScreen/Controls").activeInHierarchy());
        ASSERT_TRUE(Click("UI/Tutorial/WelcomeScreen/Controls/Continue"));
        RunSeconds(0.6);
    }
    void Use(const std::string& path, glm::vec3 standOff, glm::vec3 lookOffset = glm::vec3(0.0f))
    {
        glm::vec3 at = Find(path).transform.position();
        Place({at.x + standOff.x, 0.2f, at.z + standOff.z});
        LookAt(at + lookOffset);
        ASSERT_EQ(Focused(), path);
        ASSERT_TRUE(PressUse());
    }
    /// Steps 0 to 4 by input, as a new player walks them: the shop is open and step 5 has begun.
    void PlayToTheOpenShop()
    {
        PassTheWelcomeScreen();
        ASSERT_EQ(Step(), 1);
        const int pieces = Find(kCarton).GetComponent<ProductBox>()->quantity;
        Use(kCarton, {-1.2f, 0, 0});
        RunSeconds(0.5);
        ASSERT_EQ(Step(), 2);
        const glm::vec3 unit = Find(kUnit).transform.position();
        Place({unit.x, 0.2f, unit.z - 1.4f});
        LookAt(Find(kLevel).transform.position() + glm::vec3(0, 0.15f, 0));
        ASSERT_EQ(Focused(), kLevel);
        for (int i = 0; i < pieces; ++i) ASSERT_TRUE(PressUse()) << "piece " << i;
        RunSeconds(0.6);
        ASSERT_EQ(Step(), 3);
        Use("Shop/TrashCan", {-1.5f, 0, 0});
        RunSeconds(1.7);
        ASSERT_EQ(Step(), 4);
        Use("Shop/Sign", {0, 0, 1.5f});
        RunSeconds(0.2);
        ASSERT_EQ(Step(), 5);
    }
};
