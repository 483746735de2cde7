/*
 * Builds the screens around the game itself (start, loading, pause, quit, and the behaviour of the
 * options card) and connects them through one PauseMenu. Build loads the tuning first, creates the
 * menu and the settings, then lets a helper assemble each screen and store its panel in the menu.
 * Buttons call the menu or their screen's component through a Ref tested at the press. Much of the
 * wiring looks up existing objects by path and skips what it does not find, so Build has to run
 * after the scenes that create them.
 */
#include "scene/FrontEndScene.h"

#include <algorithm>

#include "frontend/GameOptions.h"
#include "frontend/GameQuit.h"
#include "frontend/LoadingCanvas.h"
#include "frontend/LoadingScript.h"
#include "frontend/OptionsMenu.h"
#include "frontend/Pause.h"
#include "frontend/PauseMenu.h"
#include "frontend/StartPanel.h"
#include "platform/input/InputBindings.h"
#include "platform/input/TouchControls.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "player/FPS_CameraMagic.h"
#include "player/FPS_CameraSetup.h"
#include "player/FPS_Movement.h"
#include "core/SingleEntrySequencer.h"
#include "scene/FrontEndTuning.h"
#include "scene/StartupTable.h"
#include "scene/UiKit.h"

namespace
{
using UiKit::Group;
using UiKit::Label;
using UiKit::MakeButton;
using UiKit::Panel;
namespace Colors = UiKit::Colors;

// The pause and quit screens use the translucent colour, so the game stays visible behind them;
// the start and loading screens use the opaque one and cover it.
const glm::vec4 kBackdrop{0.03f, 0.05f, 0.07f, 0.62f};
const glm::vec4 kNight{0.07f, 0.1f, 0.13f, 1.0f};

/// A full-screen rectangle that takes the presses meant for what is under it.
SceneObject& Backdrop(Scene& s, SceneObject& parent, const std::string& name, const glm::vec4& colour)
{
    SceneObject& o = s.CreateObject(name, &parent);
    o.AddComponent<UIRect>().Stretch();
    o.AddComponent<Image>().color = colour;
    return o;
}

// Places the game's name at height `y` from the middle. The box is 1.6 times the text size, so
// size 96 gets a height of 153.6.
void Title(Scene& s, SceneObject& parent, float y, float size)
{
    SceneObject& box = Group(s, parent, "Title", {0.5f, 0.5f}, {1200, size * 1.6f}, {0, y});
    Label(s, box, "Text", "Pantry Run", size, TextAlign::Center, Colors::text, true);
}

// Builds two layers: the "Loading" root carries LoadingCanvas, and its child "Screen" carries the
// visible parts and LoadingScript. The returned script therefore sits on the child, and Build
// stores that child, not the root, as the menu's loading screen.
LoadingScript& BuildLoading(Scene& s, SceneObject& ui, const FrontEndTuning& t)
{
    SceneObject& root = s.CreateObject("Loading", &ui);
    root.AddComponent<UIRect>().Stretch();
    SceneObject& screen = Backdrop(s, root, "Screen", kNight);
    Title(s, screen, 90, 96);
    SceneObject& caption = Group(s, screen, "Caption", {0.5f, 0.5f}, {700, 50}, {0, -40});
    Label(s, caption, "Text", "Stocking the shelves...", 30.0f, TextAlign::Center, {0.75f, 0.82f, 0.88f, 1.0f});
    SceneObject& bar = Panel(s, screen, "Bar", {0.5f, 0.5f}, {640, 26}, {0, -110}, {1, 1, 1, 0.14f});
    SceneObject& fill = Panel(s, bar, "Fill", {0.5f, 0.5f}, {640, 26}, {0, 0}, Colors::accent);
    // Stretching ties the fill to the bar's size; progress is shown by the fill amount, not by
    // resizing the rectangle.
    fill.GetComponent<UIRect>()->Stretch();
    Image& fillImage = *fill.GetComponent<Image>();
    fillImage.fillMethod = FillMethod::Horizontal;
    // Starts empty. LoadingScript holds this image as its progress bar.
    fillImage.fillAmount = 0.0f;
    fillImage.raycastTarget = false;
    LoadingScript& loading = screen.AddComponent<LoadingScript>();
    loading.progressBar = &fillImage;
    loading.progressAnimationMultiplier = t.progressAnimationMultiplier;
    LoadingCanvas& canvas = root.AddComponent<LoadingCanvas>();
    canvas.startLoadingTime = t.startLoadingTime;
    canvas.loadingScript = &loading;
    return loading;
}

// Builds the opening screen. Its tutorial and order manager references stay unset here; Build
// fills them in when it finds those managers.
StartPanel& BuildStartPanel(Scene& s, SceneObject& ui, const FrontEndTuning& t)
{
    SceneObject& panel = Backdrop(s, ui, "StartPanel", kNight);
    // One canvas group on the panel covers everything inside it, so the screen can fade as a
    // whole.
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    Title(s, panel, 120, 110);
    SceneObject& line = Group(s, panel, "Tagline", {0.5f, 0.5f}, {900, 50}, {0, 10});
    Label(s, line, "Text", "Stock the shelves. Pack the orders. Deliver the town.", 32.0f, TextAlign::Center,
          {0.75f, 0.82f, 0.88f, 1.0f});
    // A row of the shop's colours under the tagline.
    const glm::vec4 stripes[] = {{0.9f, 0.45f, 0.3f, 1}, {0.95f, 0.78f, 0.3f, 1}, Colors::accent, {0.4f, 0.6f, 0.9f, 1}};
    // Four stripes of 120 with gaps of 10, centred on the screen: their middles lie at -195, -65,
    // 65 and 195. They take no presses.
    for (int i = 0; i < 4; ++i)
        Panel(s, panel, "Stripe" + std::to_string(i), {0.5f, 0.5f}, {120, 12}, {-195.0f + 130.0f * static_cast<float>(i), -50},
              stripes[i])
            .GetComponent<Image>()
            ->raycastTarget = false;
    StartPanel& start = panel.AddComponent<StartPanel>();
    start.canvasGroup = &group;
    start.waitDuration = t.waitDuration;
    start.fadeDuration = t.fadeDuration;
    return start;
}

/// A column of a card's buttons; the first is the focus when the card opens.
Button& CardButton(Scene& s, SceneObject& card, const char* name, const char* caption, float y, const glm::vec4& colour)
{
    return MakeButton(s, card, name, caption, {0.5f, 0.5f}, {296, 84}, {0, y}, 34.0f, colour);
}

// Builds the on-screen pause button and the pause panel. Their handlers hold only the menu, so it
// does not matter that the quit and options panels are stored in it later.
void BuildPause(Scene& s, SceneObject& ui, PauseMenu& menu, FrontEndScene::Objects& out)
{
    Ref<PauseMenu> m(&menu);
    // The on-screen pause button, top right beside the shop computer's.
    Button& open = MakeButton(s, ui, "PauseButton", "", {1.0f, 1.0f}, {110, 110}, {-150, -16}, 28.0f, Colors::button);
    // Two upright bars, 16 wide and centred 14 to either side, form the pause sign with a gap of
    // 12 between them.
    for (float x : {-14.0f, 14.0f})
        UiKit::Icon(s, open.gameObject(), x < 0 ? "BarLeft" : "BarRight", "", {0.5f, 0.5f}, {16, 50}, {x, 0});
    // The hint shows the key bound at this moment; Build later registers "UI/PauseButton/Keys"
    // with the options so that it can change.
    UiKit::KeyHint(s, open.gameObject(), TouchControls::Of(s).bindings().KeyLabel("Pause"));
    open.onClick.AddWired([m] {
        if (PauseMenu* p = m.Get()) p->OpenPause();
    });

    SceneObject& panel = Backdrop(s, ui, "PausePanel", kBackdrop);
    // A column left of the middle, where the medium rectangle shown while paused stands
    // (inside the 1360 reference pixels every window shows).
    SceneObject& card = Panel(s, panel, "Card", {0.5f, 0.5f}, {360, 520}, {-482, 0}, Colors::screenCard);
    SceneObject& title = Group(s, card, "Heading", {0.5f, 1.0f}, {340, 70}, {0, -60});
    Label(s, title, "Text", "Paused", 48.0f, TextAlign::Center, Colors::text, true);
    // The three buttons are 104 apart (60, -44, -148), which leaves 20 between buttons 84 high.
    Button& resume = CardButton(s, card, "Resume", "Resume", 60, Colors::accent);
    Button& options = CardButton(s, card, "Options", "Options", -44, Colors::button);
    Button& quit = CardButton(s, card, "Quit", "Quit", -148, Colors::button);
    resume.onClick.AddWired([m] {
        if (PauseMenu* p = m.Get()) p->ClosePause();
    });
    options.onClick.AddWired([m] {
        if (PauseMenu* p = m.Get()) p->OpenOptions();
    });
    quit.onClick.AddWired([m] {
        if (PauseMenu* p = m.Get()) p->OpenQuit();
    });
    panel.AddComponent<Pause>();
    FocusScope& scope = panel.AddComponent<FocusScope>();
    scope.initial = &resume.gameObject();
    // The back button does the same as Resume.
    scope.onBack.AddWired([m] {
        if (PauseMenu* p = m.Get()) p->ClosePause();
    });
    // The panel is switched off last, once its components and handlers are in place.
    panel.SetActive(false);
    menu.pausePanel = &panel;
    (void)out;
}

// Builds the quit question. GameQuit sits on the full-screen panel and receives the inner card and
// the tween time; both answers go through it, not through the pause menu.
void BuildQuit(Scene& s, SceneObject& ui, PauseMenu& menu, const FrontEndTuning& t)
{
    SceneObject& panel = Backdrop(s, ui, "QuitPanel", kBackdrop);
    SceneObject& inner = Panel(s, panel, "Inner", {0.5f, 0.5f}, {700, 380}, {0, 0}, Colors::screenCard);
    // The card begins at scale zero, so it stays invisible, even with the panel switched on, until
    // something scales it up.
    inner.transform.SetLocalScale(glm::vec3(0.0f));
    SceneObject& q = Group(s, inner, "Question", {0.5f, 1.0f}, {640, 70}, {0, -70});
    Label(s, q, "Text", "Quit the game?", 46.0f, TextAlign::Center, Colors::text, true);
    SceneObject& note = Group(s, inner, "Note", {0.5f, 1.0f}, {640, 50}, {0, -140});
    Label(s, note, "Text", "Your shop is saved as you leave it.", 28.0f, TextAlign::Center, {0.75f, 0.82f, 0.88f, 1.0f});
    Button& quit = MakeButton(s, inner, "Quit", "Quit", {0.5f, 0.0f}, {260, 84}, {-150, 60}, 34.0f, Colors::alert);
    Button& stay = MakeButton(s, inner, "Stay", "Stay", {0.5f, 0.0f}, {260, 84}, {150, 60}, 34.0f, Colors::accent);
    GameQuit& gameQuit = panel.AddComponent<GameQuit>();
    gameQuit.tweenDuration = t.tweenDuration;
    gameQuit.innerPanel = &inner;
    Ref<GameQuit> g(&gameQuit);
    quit.onClick.AddWired([g] {
        if (GameQuit* x = g.Get()) x->QuitGame();
    });
    stay.onClick.AddWired([g] {
        if (GameQuit* x = g.Get()) x->DeclineQuitGame();
    });
    FocusScope& scope = panel.AddComponent<FocusScope>();
    // Focus starts on Stay, so confirming straight after the panel opens does not quit the game.
    scope.initial = &stay.gameObject();
    // Going back counts as a refusal, the same as pressing Stay.
    scope.onBack.AddWired([g] {
        if (GameQuit* x = g.Get()) x->DeclineQuitGame();
    });
    panel.SetActive(false);
    menu.quitPanel = &panel;
}

/// A switch of the options screen: a button showing the setting's state in words.
Button& Switch(Scene& s, SceneObject& card, const char* name, const char* caption, float y, Ref<Text>& state)
{
    // The caption's object name is built from the switch's name, which keeps the captions distinct
    // on a shared card.
    UiKit::OptionCaption(s, card, std::string(name) + "Caption", caption, y);
    Button& b = MakeButton(s, card, name, "", {0.5f, 0.5f}, {180, 56}, {UiKit::kOptionControlX - 70, y}, 28.0f,
                           Colors::button);
    // The button is made with an empty caption and gets its own label, handed back through
    // `state`, so that the options menu can rewrite the words.
    state = &Label(s, b.gameObject(), "Label", "", 28.0f, TextAlign::Center, Colors::text, true);
    return b;
}

// Makes a slider for a whole-number setting between `lo` and `hi`, with an empty text to its right
// for the value. The text is returned through `value`; writing the number into it is left to the
// menu.
Slider& ValueSlider(Scene& s, SceneObject& card, const char* name, const char* caption, float y, int lo, int hi,
                    Ref<Text>& value)
{
    Slider& slider = UiKit::OptionSlider(s, card, name, caption, {UiKit::kOptionControlX, y});
    slider.minValue = static_cast<float>(lo);
    slider.maxValue = static_cast<float>(hi);
    slider.wholeNumbers = true;
    SceneObject& box = Group(s, card, std::string(name) + "Value", {0.5f, 0.5f}, {110, 44}, {UiKit::kOptionControlX + 230, y});
    value = &Label(s, box, "Text", "", 28.0f, TextAlign::Left);
    return slider;
}

// Adds the view settings, the switches and the table of controls to an existing options card, and
// stores every part the menu has to update in `menu`. `pause` is needed only for closing the card.
void BuildOptionsPart(Scene& s, SceneObject& card, OptionsMenu& menu, PauseMenu& pause)
{
    Ref<OptionsMenu> m(&menu);
    menu.fovSlider = &ValueSlider(s, card, "FieldOfView", "Field of view", 50, GameOptions::kMinFov, GameOptions::kMaxFov,
                                  menu.fovValue);
    menu.lookSlider = &ValueSlider(s, card, "LookSpeed", "Look speed", -30, GameOptions::kMinLook, GameOptions::kMaxLook,
                                   menu.lookValue);
    // The handlers are attached after ValueSlider has set the limits, so setting those limits
    // cannot reach the settings.
    menu.fovSlider->onValueChanged.AddWired([m](float v) {
        if (OptionsMenu* x = m.Get()) x->FieldOfViewChanged(v);
    });
    menu.lookSlider->onValueChanged.AddWired([m](float v) {
        if (OptionsMenu* x = m.Get()) x->LookSpeedChanged(v);
    });
    Button& invert = Switch(s, card, "InvertLook", "Invert look", -110, menu.invertText);
    Button& bob = Switch(s, card, "HeadBob", "Head-bob", -190, menu.headBobText);
    Button& sprint = Switch(s, card, "Sprint", "Sprint", -270, menu.sprintText);
    // The menu keeps the buttons themselves as well as their state texts.
    menu.invertSwitch = &invert;
    menu.headBobSwitch = &bob;
    menu.sprintSwitch = &sprint;
    invert.onClick.AddWired([m] {
        if (OptionsMenu* x = m.Get()) x->ToggleInvert();
    });
    bob.onClick.AddWired([m] {
        if (OptionsMenu* x = m.Get()) x->ToggleHeadBob();
    });
    sprint.onClick.AddWired([m] {
        if (OptionsMenu* x = m.Get()) x->ToggleSprint();
    });

    // The controls, in the right column: an action, its key, its controller button.
    // The controller's names are the longer ("RightShoulder"), so theirs is the wider column.
    constexpr float kKeyWidth = 150.0f, kKeyX = 30.0f, kPadWidth = 190.0f, kPadX = 210.0f;
    // The column offsets below count from the middle of this 600-wide group: Key spans -45 to 105
    // and Pad 115 to 305.
    SceneObject& controls = Group(s, card, "Controls", {0.5f, 0.5f}, {600, 700}, {350, -10});
    const float top = 300.0f;
    SceneObject& heading = Group(s, controls, "Heading", {0.5f, 0.5f}, {600, 50}, {0, top});
    Label(s, heading, "Action", "Controls", 32.0f, TextAlign::Left, Colors::text, true, {0.0f, 0.5f}, {220, 50}, {10, 0});
    // The section button: walking, driving and the van's accessories, one list at a time.
    Button& sectionButton = MakeButton(s, heading, "Section", "", {0.5f, 0.5f}, {200, 50}, {100, 0}, 26.0f, Colors::accent);
    menu.sectionSwitch = &sectionButton;
    // The section's name is written by the menu; the label is empty until then.
    menu.sectionText = &Label(s, sectionButton.gameObject(), "Label", "", 26.0f, TextAlign::Center, Colors::text, true);
    sectionButton.onClick.AddWired([m] {
        if (OptionsMenu* x = m.Get()) x->NextSection();
    });
    SceneObject& columns = Group(s, controls, "Columns", {0.5f, 0.5f}, {600, 40}, {0, top - 50.0f});
    Label(s, columns, "Key", "Key", 24.0f, TextAlign::Center, {0.75f, 0.82f, 0.88f, 1.0f}, false, {0.5f, 0.5f},
          {kKeyWidth, 40}, {kKeyX, 0});
    Label(s, columns, "Pad", "Controller", 24.0f, TextAlign::Center, {0.75f, 0.82f, 0.88f, 1.0f}, false, {0.5f, 0.5f},
          {kPadWidth, 40}, {kPadX, 0});
    const auto& actions = GameOptions::Actions();
    const auto& sections = GameOptions::Sections();
    size_t longest = 0;
    // Counts the rows placed so far in each section, so that every section starts again from the
    // top line.
    std::vector<size_t> inSection(sections.size(), 0);
    for (size_t i = 0; i < actions.size(); ++i)
    {
        // The row's section is its index in the sections list. A name that is not in the list
        // gives the list's size, one past the last index, which the next line checks before
        // counting.
        const size_t section = static_cast<size_t>(
            std::find(sections.begin(), sections.end(), actions[i].section) - sections.begin());
        const size_t line = section < inSection.size() ? inSection[section]++ : 0;
        longest = std::max(longest, line + 1);
        // The first line of each section is at 300 - 100 = 200 and the third at 200 - 108 = 92.
        // Rows of different sections share these places, so only one section may be visible at a
        // time.
        const float y = top - 100.0f - 54.0f * static_cast<float>(line);
        SceneObject& row = Group(s, controls, actions[i].label, {0.5f, 0.5f}, {600, 52}, {0, y});
        Label(s, row, "Action", actions[i].label, 28.0f, TextAlign::Left, Colors::text, false, {0.0f, 0.5f}, {220, 50},
              {10, 0});
        OptionsMenu::Row r;
        r.action = actions[i].label;
        r.section = section;
        // The row object is kept so that the menu can show or hide the whole line with its
        // section.
        r.line = &row;
        Button& key = MakeButton(s, row, "Key", "", {0.5f, 0.5f}, {kKeyWidth, 50}, {kKeyX, 0}, 26.0f, Colors::button);
        Button& pad = MakeButton(s, row, "Pad", "", {0.5f, 0.5f}, {kPadWidth, 50}, {kPadX, 0}, 26.0f, Colors::button);
        r.key = &key;
        r.pad = &pad;
        r.keyText = &Label(s, key.gameObject(), "Label", "", 26.0f);
        r.padText = &Label(s, pad.gameObject(), "Label", "", 26.0f);
        // The index is captured by value. It is the action's place in GameOptions::Actions() and
        // also the row's place in `menu.rows`, because exactly one row is added per action;
        // skipping an action here would break that match. The flag separates the two devices:
        // false for the key, true for the controller.
        key.onClick.AddWired([m, i] {
            if (OptionsMenu* x = m.Get()) x->BeginCapture(i, false);
        });
        pad.onClick.AddWired([m, i] {
            if (OptionsMenu* x = m.Get()) x->BeginCapture(i, true);
        });
        menu.rows.push_back(r);
    }
    // The hint sits below the longest section and so stays clear of the shorter ones too. With 8
    // lines its height is 300 - 100 - 432 - 6 = -238.
    SceneObject& hint = Group(s, controls, "Hint", {0.5f, 0.5f}, {600, 40},
                              {0, top - 100.0f - 54.0f * static_cast<float>(longest) - 6.0f});
    menu.hint = &Label(s, hint, "Text", "", 24.0f, TextAlign::Center, {0.95f, 0.86f, 0.45f, 1.0f});

    // The card's close button and back button return to the pause panel.
    Ref<PauseMenu> p(&pause);
    // The close button belongs to a card made before this call; if the card has none, only the
    // back button closes it.
    if (Transform* close = card.transform.Find("Close"))
        if (Button* b = close->gameObject().GetComponent<Button>())
            b->onClick.AddWired([p] {
                if (PauseMenu* q = p.Get()) q->CloseOptions();
            });
    FocusScope& scope = card.AddComponent<FocusScope>();
    // Focus opens on the music slider if the card has one; otherwise no initial control is set.
    if (SceneObject* music = card.transform.Find("MusicVolume") ? &card.transform.Find("MusicVolume")->gameObject() : nullptr)
        scope.initial = music;
    scope.onBack.AddWired([p, m] {
        OptionsMenu* x = m.Get();
        // While a new key or button is being captured, the back press must not close the card
        // under it.
        if (x && x->capturing()) return;
        if (PauseMenu* q = p.Get()) q->CloseOptions();
    });
}
}

// Returns early with `error` set and nothing created if the tuning file is faulty. Otherwise it
// fills `out` step by step. Call it after the managers have been added to `core` and the other
// screens exist under `ui`.
FrontEndScene::Objects FrontEndScene::Build(Scene& scene, const CoreScene::Objects& core, SceneObject& ui,
                                            const Tuning::Player& player, const std::string& file)
{
    Objects out;
    FrontEndTuning t;
    if (!FrontEndTuning::Load(file.empty() ? FrontEndTuning::DefaultFile() : file, t, out.error)) return out;

    SceneObject& root = scene.CreateObject("FrontEnd");
    PauseMenu& menu = root.AddComponent<PauseMenu>();
    out.pauseMenu = &menu;

    // The player's settings, read from the stored settings before the first frame.
    GameOptions& options = root.AddComponent<GameOptions>();
    options.cameraMagic = scene.FindObjectOfType<FPS_CameraMagic>(true);
    options.cameraSetup = scene.FindObjectOfType<FPS_CameraSetup>(true);
    options.movement = scene.FindObjectOfType<FPS_Movement>(true);
    // Adding a half before the cast rounds to the nearest whole degree: 74.6 becomes 75, 74.4
    // becomes 74.
    options.fieldOfView = static_cast<int>(player.fieldOfView + 0.5f);
    options.authoredSensitivity = player.lookSensitivity;
    // Stored as a difference, not an angle: 60 walking and 68 sprinting give 8. It uses the
    // unrounded values.
    options.sprintWidening = player.sprintFieldOfView - player.fieldOfView;
    out.options = &options;

    out.startPanel = &BuildStartPanel(scene, ui, t);
    out.loading = &BuildLoading(scene, ui, t);
    // Needs both screens, so it follows their builders.
    out.loading->startScreen = &out.startPanel->gameObject();
    // The start panel switches on the tutorial and the order manager (the sequencer leaves them off).
    if (core.root && core.sequencer)
    {
        // If these managers stayed in the list, the sequencer would switch them on by itself,
        // without waiting for the start panel. They must already be listed at this point, since a
        // later AddManager would put them back. Empty references are left alone.
        std::erase_if(core.sequencer->managerSequence, [](const Ref<SceneObject>& o) {
            return o && StartupTable::SwitchedOnByStartPanel(o->name);
        });
        // Either manager may be absent; its reference on the start panel then stays unset.
        if (Transform* tutorial = core.root->transform.Find("TutorialManager"))
            out.startPanel->tutorialSystem = &tutorial->gameObject();
        if (Transform* orders = core.root->transform.Find("OrderManager"))
            out.startPanel->orderManager = &orders->gameObject();
    }
    // Both getters lead to the full-screen objects, because the components were added to those and
    // not to their children.
    menu.loadingScreen = &out.loading->gameObject();
    menu.startPanel = &out.startPanel->gameObject();

    BuildPause(scene, ui, menu, out);
    // On the tutorial's cards and the end-of-day screen the back button is the way to the pause panel.
    Ref<PauseMenu> pauseRef(&menu);
    // A screen that does not exist, or has no focus scope, is passed over without a message, so
    // these screens have to be built first.
    for (const char* card : {"UI/Tutorial/WelcomeScreen", "UI/Tutorial/ExitPanel", "UI/DayEnd"})
        if (SceneObject* screen = scene.Find(card))
            if (FocusScope* scope = screen->GetComponent<FocusScope>())
                scope->onBack.AddWired([pauseRef] {
                    if (PauseMenu* p = pauseRef.Get()) p->OpenPause();
                });
    BuildQuit(scene, ui, menu, t);
    // The key hints of the on-screen buttons follow a rebinding.
    const std::pair<const char*, const char*> hints[] = {
        {"Use", "UI/ContextButtons/Use/Keys"},
        {"VehicleAction", "UI/ContextButtons/VehicleAction/Keys"},
        {"Pause", "UI/PauseButton/Keys"},
        {"Order", "UI/OrderAlert/Keys"},
        {"Order", "UI/OrderMessage/Message/Complete/Keys"},
        {"Order", "UI/OrderMessage/Ending/Close/Keys"},
        {"TurnLeft", "UI/DriverControls/Left/Keys"},
        {"TurnRight", "UI/DriverControls/Right/Keys"},
        {"Decelerate", "UI/DriverControls/Reverse/Keys"},
        {"Brake", "UI/DriverControls/Brake/Keys"},
        {"Accelerate", "UI/DriverControls/Accelerate/Keys"},
        {"Headlights", "UI/DriverControls/VehicleButtons/Lights/Keys"},
        {"Indicators", "UI/DriverControls/VehicleButtons/Signal/Keys"},
        {"ExtraLights", "UI/DriverControls/VehicleButtons/Extra/Keys"},
        {"Siren", "UI/DriverControls/VehicleButtons/Siren/Keys"},
        {"SwitchCamera", "UI/DriverControls/VehicleButtons/Camera/Keys"},
    };
    // Runs after BuildPause, because the path of the pause button's hint starts at a button made
    // there. Paths without a text are skipped.
    for (const auto& [name, path] : hints)
        if (SceneObject* o = scene.Find(path))
            if (Text* text = o->GetComponent<Text>()) options.keyHints.emplace_back(name, Ref<Text>(text));
    // Without an options card the menu's `optionsPanel` stays unset and no OptionsMenu is made.
    if (Transform* card = ui.transform.Find("Options"))
    {
        SceneObject& optionsCard = card->gameObject();
        menu.optionsPanel = &optionsCard;
        OptionsMenu& optionsMenu = optionsCard.AddComponent<OptionsMenu>();
        // The menu changes the settings through this GameOptions, the same object that holds the
        // key hints.
        optionsMenu.options = &options;
        BuildOptionsPart(scene, optionsCard, optionsMenu, menu);
    }
    return out;
}
