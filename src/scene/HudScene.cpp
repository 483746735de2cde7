/*
 * Builds the HUD under one canvas and hands it out in two ways: panels and labels that change
 * during play go into the UI manager's fields, while buttons whose clicks are wired by other
 * builders are returned. Held controls carry an action name for the input system instead of a
 * click handler. The scene owns all the objects, so the stored pointers are good only as long as
 * it keeps them. Object names count as interface, since other builders find parts of the HUD by
 * path.
 */
#include "scene/HudScene.h"

#include "core/UIManager.h"
#include "platform/input/InputBindings.h"
#include "platform/input/LookPad.h"
#include "platform/input/OnScreenButton.h"
#include "platform/input/OnScreenStick.h"
#include "platform/input/TouchControls.h"
#include "platform/input/TouchControlsReveal.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "scene/UiKit.h"

using namespace UiKit;

namespace
{
// Anchors are fractions of the parent with y growing upwards, so an offset from a top or right
// anchor is negative to move inwards: the shop button's {-24, -16} is 24 left of and 16 below the
// top right corner.
constexpr glm::vec2 TopLeft{0, 1}, TopRight{1, 1}, Top{0.5f, 1}, BottomLeft{0, 0}, BottomRight{1, 0}, Centre{0.5f, 0.5f};

// Makes one plate with an icon and a value, and returns the value's label rather than the plate,
// because the text is the part the UI manager goes on changing.
Text& Readout(Scene& s, SceneObject& bar, const std::string& name, const std::string& icon, glm::vec2 position,
              const std::string& initial, const glm::vec4& color)
{
    auto& box = Panel(s, bar, name, TopLeft, {300, 64}, position, Colors::panel);
    // A readout is only looked at, so its plate must not catch the pointer.
    box.GetComponent<Image>()->raycastTarget = false;
    Icon(s, box, "Icon", icon, {0, 0.5f}, {44, 44}, {22, 0}, color);
    return Label(s, box, "Value", initial, 32, TextAlign::Left, color, true, {0, 0.5f}, {210, 56}, {84, 0});
}

/// The keys of a named button of the touch controls under its on-screen button, e.g. "Q".
void ActionKeyHint(Scene& s, SceneObject& button, const std::string& action)
{
    // Sprint shows a fixed word; other actions show the label their binding has at the moment of
    // building.
    KeyHint(s, button, action == "Sprint" ? "Shift" : TouchControls::Of(s).bindings().KeyLabel(action));
}

// A button that acts while held, through OnScreenButton, not through onClick. Name, caption and
// action are independent: the object "Reverse" reads "Back" and drives the action "Decelerate".
// The key hint is looked up by the action, so that must be a name the bindings know.
Button& HoldButton(Scene& s, SceneObject& parent, const std::string& name, const std::string& caption,
                   const std::string& action, glm::vec2 anchor, glm::vec2 size, glm::vec2 position)
{
    Button& b = MakeButton(s, parent, name, caption, anchor, size, position, 28);
    auto& hold = b.gameObject().AddComponent<OnScreenButton>();
    hold.buttonName = action;
    ActionKeyHint(s, b.gameObject(), action);
    return b;
}
}

HudScene::Objects HudScene::Build(Scene& s, UIManager& manager)
{
    Objects out;
    auto& ui = s.CreateObject("UI");
    out.canvas = &ui;
    // Fits a 1360 × 1080 area: wide windows get the full 1080 lines; narrow
    // ones (4:3, 800 × 600) are laid out 1440 wide so text keeps its size.
    ui.AddComponent<Canvas>().referenceResolution = {1360.0f, 1080.0f};
    // Gathers the held and dragged controls as they are made: look pad, stick, sprint and the
    // driving buttons. Drop and Throw, which are clicked, stay out of it.
    auto& reveal = ui.AddComponent<TouchControlsReveal>();

    // The walking controls: drawn first, so every other element lies on top of the look pad.
    auto& walk = s.CreateObject("PlayerControls", &ui);
    // The group fills the canvas, so the corner anchors of its children are the screen's corners.
    walk.AddComponent<UIRect>().Stretch();
    manager.playerControls = &walk;
    // The pad's own image stays a raycast target, however faint, because it is the surface that
    // drags start on.
    auto& pad = Panel(s, walk, "LookPad", BottomRight, {620, 440}, {-40, 300}, {1, 1, 1, 0.06f});
    pad.AddComponent<LookPad>();
    reveal.AddTarget(pad);
    Icon(s, pad, "Hint", "Hand", Centre, {90, 90}, {0, 0}, {1, 1, 1, 0.35f});
    // The plate lies over the pad, so it lets the pointer through; otherwise a drag begun on the
    // caption would hit the plate first.
    Panel(s, pad, "CaptionPlate", {0.5f, 0}, {200, 36}, {0, 28}, {0.08f, 0.1f, 0.13f, 0.6f}).GetComponent<Image>()->raycastTarget = false;
    Label(s, pad, "Caption", "drag to look", kHintFontSize, TextAlign::Center, {1, 1, 1, 0.9f}, false, {0.5f, 0}, {200, 36}, {0, 28});

    auto& stickBase = Panel(s, walk, "Stick", BottomLeft, {260, 260}, {200, 200}, {1, 1, 1, 0.28f}, "Ring");
    auto& knob = Panel(s, stickBase, "Knob", Centre, {110, 110}, {0, 0}, {1, 1, 1, 0.75f}, "Circle");
    // The stick component sits on the ring, not on the knob, so a press on the knob has to pass
    // through to the ring beneath.
    knob.GetComponent<Image>()->raycastTarget = false;
    auto& stick = stickBase.AddComponent<OnScreenStick>();
    stick.radius = 100.0f;
    stick.handle = &knob;
    reveal.AddTarget(stickBase);
    Panel(s, stickBase, "KeysPlate", {0.5f, 0}, {130, 32}, {0, -40}, {0.08f, 0.1f, 0.13f, 0.6f}).GetComponent<Image>()->raycastTarget = false;
    Label(s, stickBase, "Keys", "W A S D", kHintFontSize, TextAlign::Center, {1, 1, 1, 0.95f}, false, {0.5f, 0}, {130, 32},
          {0, -40});
    reveal.AddTarget(HoldButton(s, walk, "Sprint", "Sprint", "Sprint", BottomRight, {220, 100}, {-140, 90}).gameObject());

    // What the player holds: drop and throw.
    auto& pick = s.CreateObject("PickupControls", &ui);
    pick.AddComponent<UIRect>().Stretch();
    // The manager gets the whole group, so one switch shows or hides both buttons with their key
    // hints.
    manager.pickupControls = &pick;
    // Above the sprint button, with room for their key hints between.
    out.dropButton = &MakeButton(s, pick, "Drop", "Drop", BottomRight, {170, 100}, {-330, 235}, 28);
    ActionKeyHint(s, out.dropButton->gameObject(), "Drop");
    out.throwButton = &MakeButton(s, pick, "Throw", "Throw", BottomRight, {170, 100}, {-120, 235}, 28);
    ActionKeyHint(s, out.throwButton->gameObject(), "Throw");
    pick.SetActive(false);

    // Driving.
    auto& drive = s.CreateObject("DriverControls", &ui);
    drive.AddComponent<UIRect>().Stretch();
    manager.driverControls = &drive;
    // The braced list creates the five buttons, in the order written, before the loop registers
    // the first. It holds pointers because an initializer list cannot hold references; the buttons
    // live in the scene, so the addresses outlast the list. "Reverse" and "Brake" are separate
    // actions, not two names for one.
    for (Button* b : {&HoldButton(s, drive, "Left", "<", "TurnLeft", BottomLeft, {150, 150}, {60, 140}),
                      &HoldButton(s, drive, "Right", ">", "TurnRight", BottomLeft, {150, 150}, {330, 140}),
                      &HoldButton(s, drive, "Reverse", "Back", "Decelerate", BottomRight, {150, 120}, {-500, 140}),
                      &HoldButton(s, drive, "Brake", "Brake", "Brake", BottomRight, {170, 150}, {-320, 140}),
                      &HoldButton(s, drive, "Accelerate", "Go", "Accelerate", BottomRight, {170, 150}, {-120, 140})})
        reveal.AddTarget(b->gameObject());
    drive.SetActive(false);

    // The top bar: cash, day and time.
    auto& bar = Group(s, ui, "TopBar", TopLeft, {1300, 100}, {0, -16});
    manager.topBar = &bar;
    // Items on the bar start 320 units apart, 300 for a readout and 20 between: 24, 344, 664, then
    // 984 for the End Day button. Widening one readout means moving those after it.
    manager.playerCashText = &Readout(s, bar, "Cash", "Coin", {24, 0}, "$0.00", Colors::money);
    manager.dayText = &Readout(s, bar, "Day", "Calendar", {344, 0}, "Day 1", Colors::text);
    manager.timeText = &Readout(s, bar, "Time", "Clock", {664, 0}, "09 : 00 AM", Colors::text);
    auto& dayEnd = MakeButton(s, bar, "DayEndButton", "End Day", TopLeft, {220, 64}, {984, 0}, 28, Colors::accent);
    // The manager holds the game object rather than the Button, since what it needs is to switch
    // the whole thing on and off.
    manager.dayEndButton = &dayEnd.gameObject();
    dayEnd.gameObject().SetActive(false);

    // The shop computer's button, top right.
    auto& shopBtn = MakeButton(s, ui, "ShopButton", "", TopRight, {110, 110}, {-24, -16}, 28, Colors::accent);
    manager.shoppingButton = &shopBtn.gameObject();
    Icon(s, shopBtn.gameObject(), "Icon", "Cart", Centre, {70, 70});
    // Neither the manager nor the result receives the badge, so its path "UI/ShopButton/Badge" is
    // the way to reach it; keep the name and parent.
    auto& badge = Icon(s, shopBtn.gameObject(), "Badge", "Circle", TopRight, {30, 30}, {-6, -6}, {0.95f, 0.3f, 0.25f, 1});
    badge.SetActive(false);

    // The crosshair, and the objective line under the top bar.
    Icon(s, ui, "Crosshair", "CrosshairDot", Centre, {24, 24}, {0, 0}, {1, 1, 1, 0.9f});
    auto& objective = Group(s, ui, "Objective", TopLeft, {700, 50}, {24, -100});
    // The manager holds the group, not the label inside it. It starts hidden because its text is
    // still empty.
    manager.objectiveObject = &objective;
    Label(s, objective, "Text", "", 26, TextAlign::Left, Colors::text);
    objective.SetActive(false);

    // The furniture turn-and-place panel (its buttons are the context buttons).
    auto& rotate = Group(s, ui, "RotatePanel", {0.5f, 0}, {900, 140}, {0, 120});
    manager.rotatePanel = &rotate;
    rotate.SetActive(false);

    // The shop computer's screen: a full-screen menu (its canvas layer puts it above the
    // overlay's buttons, under the tutorial, the dialogs and the alert banner).
    auto& store = Panel(s, ui, "StorePanel", Centre, {1920, 1080}, {0, 0}, {0.96f, 0.97f, 0.95f, 1.0f}, "");
    // Replaces the fixed size given above: the canvas changes shape with the window, and a 1920 ×
    // 1080 panel would not match it at every ratio.
    store.GetComponent<UIRect>()->Stretch();
    manager.storePanel = &store;
    Label(s, store, "Title", "Shop Computer", 48, TextAlign::TopLeft, Colors::textDark, true, TopLeft, {800, 70}, {60, -40});
    // Only the button is made here; InteractionScene wires the click that closes the shop screen,
    // through this pointer.
    out.storeClose = &MakeButton(s, store, "Close", "Close", TopRight, {180, 80}, {-40, -40}, 30, {0.8f, 0.3f, 0.28f, 1});
    store.SetActive(false);
    return out;
}
