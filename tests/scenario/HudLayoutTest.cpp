// The HUD of the real game laid out for the window sizes a player may use:
// text stays readable and no button, key hint or readout covers another.
#include "WorldFixture.h"
#include "tutorial/TutorialMessage.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControlsReveal.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

namespace
{
struct Piece
{
    std::string path;
    UIBox box;
};

bool Overlap(const UIBox& a, const UIBox& b)
{
    return a.min.x < b.max.x - 0.5f && b.min.x < a.max.x - 0.5f && a.min.y < b.max.y - 0.5f && b.min.y < a.max.y - 0.5f;
}

class HudLayout : public WorldFixture
{
protected:
    /// Shows the controls of one mode (walking with a carton in hand, or driving) and its context buttons.
    void ShowMode(bool driving)
    {
        Find("UI/PlayerControls").SetActive(!driving);
        Find("UI/PickupControls").SetActive(!driving);
        Find("UI/DriverControls").SetActive(driving);
        Find("UI/DriverControls/VehicleButtons").SetActive(driving);  // driving the van: its buttons too
        for (const char* b : {"Use", "OpenBox", "CloseBox"}) Find(std::string("UI/ContextButtons/") + b).SetActive(!driving);
        Find("UI/ContextButtons/VehicleAction").SetActive(true);
        // A tutorial banner slid in and an order's message, as step 5 shows them together.
        SceneObject& banner = Find("UI/Tutorial/Message");
        banner.SetActive(true);
        banner.transform.SetLocalPosition({banner.GetComponent<TutorialMessage>()->endX, 0.0f, 0.0f});
        Find("UI/OrderMessage").SetActive(true);
    }
    /// The rectangles that must not cover each other: buttons, key hint plates, readouts, the stick.
    std::vector<Piece> Pieces()
    {
        std::vector<Piece> out;
        for (SceneObject* o : Find("UI").GetComponent<Canvas>()->ObjectsInDrawOrder())
        {
            bool take = o->GetComponent<Button>() || o->name == "KeysPlate" || o->name == "Stick" ||
                        o->Path() == "UI/OrderMessage" ||
                        (o->transform.parent() && o->transform.parent()->gameObject().name == "TopBar");
            if (take) out.push_back({o->Path(), UIRect::ScreenRectOf(*o)});
        }
        return out;
    }
};
}

TEST_F(HudLayout, FromSmallToLargeWindowsTextIsReadableAndNothingCoversAnotherButton)
{
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0})");
    Start(0.5);
    const glm::vec2 sizes[] = {{800, 600}, {1024, 768}, {1280, 720}, {1920, 1080}, {2560, 1080}, {3840, 2160}};
    for (bool driving : {false, true})
    {
        ShowMode(driving);
        for (glm::vec2 screen : sizes)
        {
            SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)) + (driving ? " driving" : " walking"));
            Canvas::SetScreenSize(screen);
            const float scale = Find("UI").GetComponent<Canvas>()->Scale();
            int texts = 0;
            for (SceneObject* o : Find("UI").GetComponent<Canvas>()->ObjectsInDrawOrder())
                if (auto* t = o->GetComponent<Text>(); t && !t->text.empty())
                {
                    ++texts;
                    EXPECT_GE(t->fontSize * scale, 12.0f) << o->Path() << " \"" << t->text << "\"";
                }
            EXPECT_GT(texts, 8);
            std::vector<Piece> pieces = Pieces();
            EXPECT_GT(pieces.size(), 8u);
            for (size_t i = 0; i < pieces.size(); ++i)
            {
                const UIBox& a = pieces[i].box;
                EXPECT_TRUE(a.min.x >= -0.5f && a.min.y >= -0.5f && a.max.x <= screen.x + 0.5f && a.max.y <= screen.y + 0.5f)
                    << pieces[i].path << " leaves the screen";
                for (size_t j = i + 1; j < pieces.size(); ++j)
                {
                    const std::string& p = pieces[i].path;
                    const std::string& q = pieces[j].path;
                    if (q.starts_with(p + "/") || p.starts_with(q + "/")) continue;  // a panel's own buttons
                    // Key hints too: outside their own button, clear of its caption.
                    EXPECT_FALSE(Overlap(a, pieces[j].box)) << pieces[i].path << " covers " << pieces[j].path;
                }
            }
        }
    }
    Canvas::SetScreenSize({1920, 1080});
}

TEST_F(HudLayout, TouchControlsShowOnTheFirstTouchAndHideAfterOtherPlay)
{
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0})");
    Start(0.5);
    auto alpha = [&](const char* path) { return CanvasGroup::AlphaOf(Find(path)); };
    EXPECT_EQ(alpha("UI/PlayerControls/Stick"), 0.0f) << "a desktop shows no touch controls before a touch";
    EXPECT_EQ(alpha("UI/PlayerControls/LookPad"), 0.0f);
    EXPECT_EQ(alpha("UI/PlayerControls/Sprint"), 0.0f);

    Input& in = Input::Of(*scene);
    in.OnTouch(1, TouchPhase::Began, {400, 300});
    RunSeconds(0.1);
    in.OnTouch(1, TouchPhase::Ended, {400, 300});
    RunSeconds(0.1);
    EXPECT_EQ(alpha("UI/PlayerControls/Stick"), 1.0f);
    EXPECT_EQ(alpha("UI/PlayerControls/LookPad"), 1.0f);

    // Walking on the keyboard for a while hides them again.
    const float hide = Find("UI").GetComponent<TouchControlsReveal>()->hideAfterSeconds;
    in.OnKey(KeyCode::W, true);
    RunSeconds(hide * 0.5);
    EXPECT_EQ(alpha("UI/PlayerControls/Stick"), 1.0f) << "hidden too soon";
    RunSeconds(hide * 0.6);
    in.OnKey(KeyCode::W, false);
    RunSeconds(0.1);
    EXPECT_EQ(alpha("UI/PlayerControls/Stick"), 0.0f);
}
