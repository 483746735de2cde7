/*
 * Creates the overlay as plain scene objects under the canvas and hands the parts to the
 * components that drive them. Build runs the helpers in turn, and the Objects result doubles as
 * their shared scratch state: the options and tutorial helpers store pointers in it that the later
 * manager wiring reads, so those calls cannot be reordered freely. Creation order also decides
 * what is drawn on top. Pieces start hidden, whether inactive, faded out, at zero scale or off
 * screen, and the button and slider callbacks reach their targets through a Ref that is tested on
 * each call.
 */
#include "core/OverlaySetup.h"

#include <array>

#include "core/AlertMessage.h"
#include "core/EffectsManager.h"
#include "core/UIButtons.h"
#include "core/UiKit.h"
#include "core/UIManager.h"
#include "day/DayStatsManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/input/InputBindings.h"
#include "platform/input/TouchControls.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "tutorial/TutorialExitPanel.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialSteps.h"
#include "tutorial/TutorialWelcomeScreen.h"

namespace
{
using UiKit::Group;
using UiKit::Icon;
using UiKit::Label;
using UiKit::Panel;

const glm::vec4 panelColor{0.09f, 0.12f, 0.16f, 0.86f};
const glm::vec4 buttonColor{0.16f, 0.2f, 0.26f, 0.9f};
const glm::vec4 accentColor{0.24f, 0.68f, 0.6f, 1.0f};
const glm::vec4 alertColor{0.72f, 0.2f, 0.18f, 0.95f};
// The single value fills all four components, so an image in this colour is opaque and shows its
// sprite untinted.
const glm::vec4 white{1.0f};

// The panel itself is the track and carries the Slider; the fill and handle are children whose
// rects the slider is given to move. The caller sets the position as an offset from the parent's
// centre.
Slider& MakeSlider(Scene& s, SceneObject& parent, const std::string& name, const std::string& caption, glm::vec2 position)
{
    SceneObject& o = Panel(s, parent, name, {0.5f, 0.5f}, {420, 36}, position, {1, 1, 1, 0.2f});
    Slider& slider = o.AddComponent<Slider>();
    slider.value = 1.0f;
    SceneObject& fill = s.CreateObject("Fill", &o);
    UIRect& fillRect = fill.AddComponent<UIRect>();
    fillRect.Stretch();
    Image& fillImage = fill.AddComponent<Image>();
    fillImage.color = accentColor;
    // The fill and the handle take no pointer hits, which leaves them to the track's image on the
    // object that has the Slider.
    fillImage.raycastTarget = false;
    SceneObject& handle = s.CreateObject("Handle", &o);
    UIRect& handleRect = handle.AddComponent<UIRect>();
    // Both anchors at the right end put the handle where the starting value of 1.0 belongs, in
    // step with the fully stretched fill.
    handleRect.anchorMin = handleRect.anchorMax = {1.0f, 0.5f};
    handleRect.sizeDelta = {44, 44};
    Image& handleImage = handle.AddComponent<Image>();
    handleImage.sprite = "Circle";
    handleImage.raycastTarget = false;
    slider.fillRect = &fillRect;
    slider.handleRect = &handleRect;
    SceneObject& caption_ = Group(s, o, "Caption", {0.0f, 0.5f}, {260, 40}, {-150, 0});
    Label(s, caption_, "Text", caption, 30.0f, TextAlign::Right);
    return slider;
}

// One row of the table below. It holds no identifier, because the row's index is cast to a
// UIButtons value; adding or moving a row means changing the enum in the same way.
struct ContextButton
{
    const char* name;
    // Empty for the two turn buttons, which get an icon in place of words.
    const char* caption;
    glm::vec2 anchor;
    // Offset from the anchor point, with y upwards. The right-hand column steps by 105 (200, 95,
    // -10, -115), so buttons 90 high keep a gap of 15; the bottom row steps by 230, which leaves
    // 30 between buttons 200 wide.
    glm::vec2 position;
};
// In UIButtons order: the use, box and vehicle buttons in a column on the
// right above the carrying controls; the furniture buttons in a row at the
// bottom centre, where the rotate panel sits.
const std::array<ContextButton, 7> contextButtons{{
    {"Use", "Use", {1.0f, 0.5f}, {-150, 200}},
    {"OpenBox", "Open", {1.0f, 0.5f}, {-150, 95}},
    {"CloseBox", "Close", {1.0f, 0.5f}, {-150, -10}},
    {"ClockwiseTurn", "", {0.5f, 0.0f}, {-230, 120}},
    {"AnticlockwiseTurn", "", {0.5f, 0.0f}, {230, 120}},
    {"PlaceFurniture", "Place", {0.5f, 0.0f}, {0, 120}},
    {"VehicleAction", "Deliver", {1.0f, 0.5f}, {-150, -115}},
}};

/// The use button's caption sits a little high, over the keys that press it.
void UseKeysHint(Scene& s, Button& use)
{
    // Raising the caption by 10 leaves room for the hint below it. If there is no "Label" child,
    // the hint is still added.
    if (Transform* caption = use.gameObject().transform.Find("Label"))
        caption->gameObject().GetComponent<UIRect>()->Pin({0.5f, 0.5f}, {200, 50}, {0, 10});
    // The key text is taken from the bindings at this moment, while the overlay is being built.
    UiKit::KeyHint(s, use.gameObject(), TouchControls::Of(s).bindings().KeyLabel("Use"));
}

// Each button goes to the same position in out.contextButtons and in the UI manager's list, so a
// UIButtons value indexes both. The manager's list is appended to, and that match holds only if it
// was empty before the call.
void BuildContextButtons(Scene& s, SceneObject& ui, UIManager* uiManager, OverlaySetup::Objects& out)
{
    SceneObject& row = s.CreateObject("ContextButtons", &ui);
    // Stretched over the canvas, so that the anchors in the table refer to the whole screen and
    // not to a small box.
    row.AddComponent<UIRect>().Stretch();
    for (size_t i = 0; i < contextButtons.size(); ++i)
    {
        const ContextButton& c = contextButtons[i];
        Button& b = UiKit::MakeButton(s, row, c.name, c.caption, c.anchor, {200, 90}, c.position, 30.0f, buttonColor);
        const auto member = static_cast<UIButtons>(i);
        if (member == UIButtons::clockwiseTurn) Icon(s, b.gameObject(), "Icon", "TurnClockwise", {0.5f, 0.5f}, {64, 64}, {});
        if (member == UIButtons::anitClockwiseTurn)
            Icon(s, b.gameObject(), "Icon", "TurnAnticlockwise", {0.5f, 0.5f}, {64, 64}, {});
        if (member == UIButtons::UseButton) UseKeysHint(s, b);
        // Hiding happens per button, not on the row, so that one can be shown without the others.
        b.gameObject().SetActive(false);
        out.contextButtons.push_back(&b);
        // Without a UI manager the buttons are still built and returned in `out`; just the wiring
        // is skipped.
        if (uiManager)
        {
            uiManager->buttons.push_back(Ref<Button>(&b));
            if (member == UIButtons::VehicleAction)
                uiManager->vehicleActionText = b.gameObject().transform.Find("Label")->gameObject().GetComponent<Text>();
        }
    }
}

// Unlike most overlay pieces this panel stays active and is hidden by its group's zero alpha,
// which lets it be faded. It never blocks the pointer, since it lies near the middle of the view.
void BuildItemDescription(Scene& s, SceneObject& ui, UIManager* uiManager, OverlaySetup::Objects& out)
{
    SceneObject& panel = Panel(s, ui, "ItemDescription", {0.5f, 0.5f}, {520, 110}, {0, -170}, panelColor);
    panel.GetComponent<Image>()->raycastTarget = false;
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    group.alpha = 0.0f;
    group.blocksRaycasts = false;
    // The icon at the left, the name and the count beside it, one line each.
    Image& icon = *Icon(s, panel, "Icon", "", {0.0f, 0.5f}, {84, 84}, {20, 0}).GetComponent<Image>();
    // The name box is 50 high around 22 and spans -3 to 47; the count box is 40 high around -26
    // and spans -46 to -6. They do not overlap and stay within the panel's 55 either way.
    SceneObject& nameBox = Group(s, panel, "Name", {0.0f, 0.5f}, {390, 50}, {120, 22});
    Text& name = Label(s, nameBox, "Text", "", 30.0f, TextAlign::Left);
    SceneObject& countBox = Group(s, panel, "Quantity", {0.0f, 0.5f}, {390, 40}, {120, -26});
    Text& count = Label(s, countBox, "Text", "", 26.0f, TextAlign::Left);
    out.itemDescription = &panel;
    if (!uiManager) return;
    uiManager->itemDescriptionCanvasGroup = &group;
    uiManager->itemIcon = &icon;
    uiManager->itemNameText = &name;
    uiManager->itemQuantityText = &count;
}

// The caller must have the canvas in its final place first, because its world height is read once
// here and stored in the two end points of the slide.
AlertMessage& BuildAlert(Scene& s, SceneObject& ui)
{
    // An offset of 140 above the top edge is more than the banner's height of 100, so it starts
    // wholly out of view.
    SceneObject& banner = Panel(s, ui, "Alert", {0.5f, 1.0f}, {960, 100}, {0, OverlaySetup::alertHiddenY}, alertColor);
    banner.GetComponent<Image>()->raycastTarget = false;
    Text& text = Label(s, banner, "Text", "", 36.0f);
    text.bold = true;
    AlertMessage& alert = banner.AddComponent<AlertMessage>();
    alert.alertMessageText = &text;
    // World heights of the two local heights (the canvas is neither rotated nor scaled).
    const float base = ui.transform.position().y;
    // With the canvas at world height 0 the banner travels from 140 to -124; at 540 it would
    // travel from 680 to 416.
    alert.messageStartY = base + OverlaySetup::alertHiddenY;
    alert.messageEndY = base + OverlaySetup::alertShownY;
    return alert;
}

// Leaves the two sliders and the vibration switch in `out` without handlers; BuildEffects connects
// them once the effects manager exists.
void BuildOptions(Scene& s, SceneObject& ui, OverlaySetup::Objects& out)
{
    SceneObject& options = Panel(s, ui, "Options", {0.5f, 0.5f}, {760, 460}, {0, 0}, panelColor);
    SceneObject& title = Group(s, options, "Title", {0.5f, 1.0f}, {700, 70}, {0, -50});
    Label(s, title, "Text", "Options", 44.0f).bold = true;
    out.musicSlider = &MakeSlider(s, options, "MusicVolume", "Music", {110, 70});
    out.effectsSlider = &MakeSlider(s, options, "EffectsVolume", "Sounds", {110, -10});
    // The starting sprite is the same name that BuildEffects gives the manager as its "on" image,
    // and white keeps that sprite's own colours.
    SceneObject& vibration = Panel(s, options, "Vibration", {0.5f, 0.5f}, {120, 60}, {260, -90}, white, "ToggleOn");
    out.vibrationSwitch = &vibration.AddComponent<Button>();
    SceneObject& vibrationCaption = Group(s, options, "VibrationCaption", {0.5f, 0.5f}, {260, 40}, {-40, -90});
    Label(s, vibrationCaption, "Text", "Vibration", 30.0f, TextAlign::Right);
    Button& close = UiKit::MakeButton(s, options, "Close", "Close", {0.5f, 0.0f}, {200, 80}, {0, 60}, 30.0f, accentColor);
    // The handler keeps a Ref, not the local reference, so that it can find out whether the panel
    // still exists when the button is pressed.
    Ref<SceneObject> panel(&options);
    close.onClick.AddWired([panel] {
        if (SceneObject* o = panel.Get()) o->SetActive(false);
    });
    options.SetActive(false);
    out.options = &options;
}

/// A card that grows into view: it and its buttons start at zero scale.
SceneObject& Card(Scene& s, SceneObject& parent, const std::string& name, glm::vec2 size, const std::string& title,
                  const std::string& body)
{
    SceneObject& card = Panel(s, parent, name, {0.5f, 0.5f}, size, {0, 0}, {0.09f, 0.12f, 0.16f, 0.96f});
    // Zero scale hides the card even while its object is active; it appears only when something
    // raises the scale.
    card.transform.SetLocalScale(glm::vec3(0.0f));
    SceneObject& head = Group(s, card, "Title", {0.5f, 1.0f}, {size.x - 60, 80}, {0, -70});
    Label(s, head, "Text", title, 46.0f).bold = true;
    // The height left after title and button: a 980 by 560 card gets a body of 900 by 240. A card
    // must therefore be well over 320 high to have room for text.
    SceneObject& text = Group(s, card, "Body", {0.5f, 0.5f}, {size.x - 80, size.y - 320}, {0, -5});
    Label(s, text, "Text", body, 30.0f, TextAlign::TopLeft);
    return card;
}

// The button is hidden twice, by zero scale and by being inactive, so showing it takes both
// changes.
Button& CardButton(Scene& s, SceneObject& card, const std::string& name, const std::string& caption)
{
    Button& b = UiKit::MakeButton(s, card, name, caption, {0.5f, 0.0f}, {260, 84}, {0, 70}, 32.0f, accentColor);
    b.gameObject().transform.SetLocalScale(glm::vec3(0.0f));
    b.gameObject().SetActive(false);
    return b;
}

/// "UI/Tutorial/WelcomeScreen" (turned on by tutorial step 0): the welcome card,
/// then the controls screen, then step 0 ends.
void BuildWelcomeScreen(Scene& s, SceneObject& root)
{
    SceneObject& screen = s.CreateObject("WelcomeScreen", &root);
    screen.AddComponent<UIRect>().Stretch();
    auto& welcome = screen.AddComponent<TutorialWelcomeScreen>();
    SceneObject& card = Card(s, screen, "Inner", {980, 560}, "Welcome to your shop!",
                             "You run a small grocery shop. Buy stock on the shop computer, carry the cartons in, "
                             "fill the shelves and open the shop.\n\nA few steps show you how; the banner on the "
                             "left always says what to do next.");
    Button& next = CardButton(s, card, "Continue", "Continue");
    Ref<TutorialWelcomeScreen> self(&welcome);
    next.onClick.AddWired([self] {
        if (self) self->OnClickContinue();
    });
    SceneObject& controls = Card(s, screen, "Controls", {980, 620}, "Controls",
                                 "Walk: W A S D, or the stick at the bottom left\n"
                                 "Look: the mouse (click in the view first), or drag on the right\n"
                                 "Use what the crosshair is on: E, a left click, or Use\n"
                                 "Drop / throw what you hold: Q / F, or the buttons\n"
                                 "Sprint: Shift\n"
                                 "Esc frees the mouse pointer");
    // This card does not grow into view. Card left it at zero scale, so full scale is restored
    // here and it is hidden by being inactive; activating it is then enough to show it.
    controls.transform.SetLocalScale(glm::vec3(1.0f));
    controls.SetActive(false);
    Button& done = CardButton(s, controls, "Continue", "Got it");
    // Both of CardButton's hiding measures are undone, so this button appears together with its
    // card.
    done.gameObject().transform.SetLocalScale(glm::vec3(1.0f));
    done.gameObject().SetActive(true);
    done.onClick.AddWired([self] {
        if (self) self->TurnOffPanel();
    });
    // The screen component gets the card, the controls and their buttons as fields, since it steps
    // from one to the next when its click methods are called.
    welcome.welcomeScreenInner = &card;
    welcome.continueButton = &next.gameObject();
    welcome.controlsMenu = &controls;
    welcome.continueControlsButton = &done.gameObject();
    screen.SetActive(false);
}

/// "UI/Tutorial/ExitPanel" (turned on by the last tutorial step).
void BuildExitPanel(Scene& s, SceneObject& root)
{
    // Built like the welcome screen but with a single card, so the click goes straight to the
    // panel component's one handler.
    SceneObject& screen = s.CreateObject("ExitPanel", &root);
    screen.AddComponent<UIRect>().Stretch();
    auto& panel = screen.AddComponent<TutorialExitPanel>();
    SceneObject& card = Card(s, screen, "Inner", {980, 520}, "You are ready!",
                             "That is the whole round: buy stock, fill the shelves, open the shop and deliver "
                             "the orders.\n\nThe shop is yours now. Good luck!");
    Button& next = CardButton(s, card, "Continue", "Continue");
    Ref<TutorialExitPanel> self(&panel);
    next.onClick.AddWired([self] {
        if (self) self->OnClickContinue();
    });
    panel.exitPanelInner = &card;
    panel.continueButton = &next.gameObject();
    screen.SetActive(false);
}

void BuildTutorialScreens(Scene& s, SceneObject& ui, OverlaySetup::Objects& out)
{
    SceneObject& root = s.CreateObject("Tutorial", &ui);
    root.AddComponent<UIRect>().Stretch();
    SceneObject& banner = Panel(s, root, "Message", {0.0f, 0.72f}, {640, 150}, {0, 0}, panelColor);
    // With the pivot on the left edge, x is the position of that edge: at -660 the 640 wide banner
    // ends at -20, and at 20 it ends at 660. A change of width needs a matching startX.
    banner.GetComponent<UIRect>()->pivot = {0.0f, 0.5f};
    TutorialMessage& message = banner.AddComponent<TutorialMessage>();
    message.startX = -660.0f;
    message.endX = 20.0f;
    banner.transform.SetLocalPosition({message.startX, 0.0f, 0.0f});
    message.tutorialDescriptionTxt = &Label(s, banner, "Text", "", 30.0f);
    banner.SetActive(false);
    out.tutorialMessage = &message;

    SceneObject& waypointObj = s.CreateObject("Waypoint", &root);
    // The holder with the waypoint component stays active and only the arrow is switched off. The
    // arrow is anchored at the bottom left corner, so its position counts from there.
    waypointObj.AddComponent<UIRect>().Stretch();
    TutorialWaypoint& waypoint = waypointObj.AddComponent<TutorialWaypoint>();
    Image& arrow = *Icon(s, waypointObj, "Arrow", "ArrowDown", {0.0f, 0.0f}, {80, 80}, {}).GetComponent<Image>();
    arrow.color = accentColor;
    arrow.gameObject().SetActive(false);
    waypoint.arrowObjectTransform = &arrow.gameObject();
    waypoint.wayPointImage = &arrow;
    out.tutorialWaypoint = &waypoint;

    // The two full-screen cards are created after the banner and the arrow, and so are drawn over
    // them.
    BuildWelcomeScreen(s, root);
    BuildExitPanel(s, root);
}

void BuildDayStats(Scene& s, SceneObject& ui, DayStatsManager& stats, OverlaySetup::Objects& out)
{
    SceneObject& panel = Panel(s, ui, "DayStats", {0.5f, 0.5f}, {760, 560}, {0, 0}, panelColor);
    // Object name first, visible caption second. The order is tied to the numbered assignments
    // below; moving a row without them would show a figure under the wrong caption.
    const std::array<std::pair<const char*, const char*>, 6> rows{{{"Customers", "Satisfied customers"},
                                                                   {"Income", "Income"},
                                                                   {"Supplies", "Supplies"},
                                                                   {"Others", "Other costs"},
                                                                   {"Profit", "Profit"},
                                                                   {"Balance", "Balance"}}};
    std::array<Text*, 6> values{};
    for (size_t i = 0; i < rows.size(); ++i)
    {
        // Rows are 80 apart and 70 high, which leaves a gap of 10: the first is at -70, the last
        // at -470 in a panel 560 high.
        SceneObject& row = Group(s, panel, rows[i].first, {0.5f, 1.0f}, {680, 70}, {0, -70.0f - 80.0f * i});
        Label(s, row, "Caption", rows[i].second, 32.0f, TextAlign::Left);
        values[i] = &Label(s, row, "Value", "", 32.0f, TextAlign::Right);
    }
    stats.customersText = values[0];
    stats.incomeText = values[1];
    stats.suppliesText = values[2];
    stats.othersText = values[3];
    stats.profitText = values[4];
    stats.balanceText = values[5];
    panel.SetActive(false);
    out.dayStatsPanel = &panel;
}

// Needs the sliders and the switch already in `out`, as they are used without a null test. The
// audio sources become children of the manager's object and so follow its active state.
void BuildEffects(Scene& s, SceneObject& obj, EffectsManager& fx, const OverlaySetup::Objects& out)
{
    auto source = [&](const char* name) -> AudioSource& { return s.CreateObject(name, &obj).AddComponent<AudioSource>(); };
    AudioSource& music1 = source("Music1");
    music1.SetClip(SoundBank::Get("ShopTune"));
    music1.SetLoop(true);
    // The first tune starts when its object becomes active; the second is only given its clip and
    // looping.
    music1.playOnEnable = true;
    AudioSource& music2 = source("Music2");
    music2.SetClip(SoundBank::Get("StreetTune"));
    music2.SetLoop(true);
    fx.musicSource1 = &music1;
    fx.musicSource2 = &music2;
    fx.effectsSource = &source("Effects");
    fx.soundEffects = SoundBank::Effects();
    fx.musicVolumeSlider = out.musicSlider;
    fx.effectsVolumeSlider = out.effectsSlider;
    fx.vibrationToggleButton = out.vibrationSwitch;
    fx.toggleImageOn = "ToggleOn";
    fx.toggleImageOff = "ToggleOff";
    Ref<EffectsManager> manager(&fx);
    // The new value is ignored here, because the manager was given the sliders themselves above
    // and can read them.
    out.musicSlider->onValueChanged.AddWired([manager](float) {
        if (EffectsManager* m = manager.Get()) m->MusicSliderValueChange();
    });
    out.effectsSlider->onValueChanged.AddWired([manager](float) {
        if (EffectsManager* m = manager.Get()) m->SoundFXSliderValueChange();
    });
    out.vibrationSwitch->onClick.AddWired([manager] {
        if (EffectsManager* m = manager.Get()) m->VibrationToggle();
    });
}
}

OverlaySetup::Objects OverlaySetup::Build(Scene& scene, const CoreSetup::Objects& core, SceneObject& ui,
                                          const std::string& tutorialFile)
{
    Objects out;
    // May be null; the item description and the context buttons are then built without being wired
    // to it.
    UIManager* uiManager = core.uiManager;
    BuildItemDescription(scene, ui, uiManager, out);
    BuildContextButtons(scene, ui, uiManager, out);
    // The tutorial's screens under the menus: the options and the day's figures open over them.
    BuildTutorialScreens(scene, ui, out);
    BuildOptions(scene, ui, out);

    SceneObject& statsObj = CoreSetup::AddManager(scene, core, "DayStatsManager");
    // The component has to exist before its panel, because BuildDayStats writes the value labels
    // straight into its fields.
    out.dayStats = &statsObj.AddComponent<DayStatsManager>();
    BuildDayStats(scene, ui, *out.dayStats, out);

    SceneObject& tutorialObj = CoreSetup::AddManager(scene, core, "TutorialManager");
    out.tutorial = &tutorialObj.AddComponent<TutorialManager>();
    out.tutorial->tutorialMessage = out.tutorialMessage;
    out.tutorial->tutorialWaypoint = out.tutorialWaypoint;
    std::vector<std::string> errors;
    // An empty path selects the default file. Faults are collected and logged one by one, and the
    // build carries on with whatever steps were returned.
    out.tutorial->tutorialEvents =
        TutorialSteps::Load(tutorialFile.empty() ? TutorialSteps::DefaultFile() : tutorialFile, scene, errors);
    for (const std::string& e : errors) Log::Error("Tutorial steps: " + e);

    SceneObject& effectsObj = CoreSetup::AddManager(scene, core, "EffectsManager");
    out.effects = &effectsObj.AddComponent<EffectsManager>();
    BuildEffects(scene, effectsObj, *out.effects, out);

    // The banner last, so that it is drawn over every other overlay piece.
    out.alert = &BuildAlert(scene, ui);
    return out;
}
