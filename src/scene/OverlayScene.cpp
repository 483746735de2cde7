/*
 * Builds the overlay pieces of the screen under the canvas and connects them to the managers that
 * drive them. Each helper creates one piece, records it in the shared Objects result and, where
 * the UI manager needs it, hands over pointers. The effects manager is wired from that same
 * result, so the options card with its sliders and switch has to exist first. Callbacks hold Ref
 * handles and look their target up at each call.
 */
#include "scene/OverlayScene.h"

#include <array>

#include "core/AlertMessage.h"
#include "core/EffectsManager.h"
#include "core/UIButtons.h"
#include "core/UIManager.h"
#include "platform/audio/AudioSource.h"
#include "core/sounds/SoundBank.h"
#include "platform/input/InputBindings.h"
#include "platform/input/TouchControls.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "scene/UiKit.h"

namespace
{
using UiKit::Group;
using UiKit::Icon;
using UiKit::Label;
using UiKit::Panel;
namespace Colors = UiKit::Colors;

Slider& MakeSlider(Scene& s, SceneObject& parent, const std::string& name, const std::string& caption, glm::vec2 position)
{
    return UiKit::OptionSlider(s, parent, name, caption, position);
}

// One row of the table below. The row's index is cast to UIButtons, so its place decides which
// member it stands for; an empty caption marks a button that shows an icon instead.
struct ContextButton
{
    const char* name;
    const char* caption;
    glm::vec2 anchor;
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

/// The keys of the use button stand to its left, clear of its caption.
void UseKeysHint(Scene& s, Button& use)
{
    UiKit::KeyHint(s, use.gameObject(), TouchControls::Of(s).bindings().KeyLabel("Use"), UiKit::HintSide::Left);
}

// Creates the buttons in table order, so the same index finds a button in the table, in
// out.contextButtons and in the UI manager's list. Buttons are 200 by 90: the right column steps
// by 105 (200, 95, -10, -115), leaving gaps of 15, and the bottom row steps by 230, leaving gaps
// of 30.
void BuildContextButtons(Scene& s, SceneObject& ui, UIManager* uiManager, OverlayScene::Objects& out)
{
    SceneObject& row = s.CreateObject("ContextButtons", &ui);
    // Stretched over the canvas so that the anchors in the table refer to the canvas edges.
    row.AddComponent<UIRect>().Stretch();
    for (size_t i = 0; i < contextButtons.size(); ++i)
    {
        const ContextButton& c = contextButtons[i];
        Button& b = UiKit::MakeButton(s, row, c.name, c.caption, c.anchor, {200, 90}, c.position, 30.0f, Colors::dialogButton);
        const auto member = static_cast<UIButtons>(i);
        if (member == UIButtons::clockwiseTurn) Icon(s, b.gameObject(), "Icon", "TurnClockwise", {0.5f, 0.5f}, {64, 64}, {});
        if (member == UIButtons::anitClockwiseTurn)
            Icon(s, b.gameObject(), "Icon", "TurnAnticlockwise", {0.5f, 0.5f}, {64, 64}, {});
        if (member == UIButtons::UseButton) UseKeysHint(s, b);
        // Starts hidden, after its icon or key hint has been added.
        b.gameObject().SetActive(false);
        out.contextButtons.push_back(&b);
        if (uiManager)
        {
            uiManager->buttons.push_back(Ref<Button>(&b));
            // The caption object is found by name, so this depends on MakeButton calling that
            // child "Label".
            if (member == UIButtons::VehicleAction)
                uiManager->vehicleActionText = b.gameObject().transform.Find("Label")->gameObject().GetComponent<Text>();
        }
    }
}

// Builds the panel for the item's icon, name and count. It is created active but fully
// transparent, so showing it is a matter of raising the group's alpha. Neither its image nor its
// group takes raycasts, which lets presses reach what lies behind it.
void BuildItemDescription(Scene& s, SceneObject& ui, UIManager* uiManager, OverlayScene::Objects& out)
{
    SceneObject& panel = Panel(s, ui, "ItemDescription", {0.5f, 0.5f}, {520, 110}, {0, -170}, Colors::dialog);
    panel.GetComponent<Image>()->raycastTarget = false;
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    group.alpha = 0.0f;
    group.blocksRaycasts = false;
    // The icon at the left, the name and the count beside it, one line each.
    Image& icon = *Icon(s, panel, "Icon", "", {0.0f, 0.5f}, {84, 84}, {20, 0}).GetComponent<Image>();
    SceneObject& nameBox = Group(s, panel, "Name", {0.0f, 0.5f}, {390, 50}, {120, 22});
    Text& name = Label(s, nameBox, "Text", "", 30.0f, TextAlign::Left);
    SceneObject& countBox = Group(s, panel, "Quantity", {0.0f, 0.5f}, {390, 40}, {120, -26});
    Text& count = Label(s, countBox, "Text", "", 26.0f, TextAlign::Left);
    out.itemDescription = &panel;
    // Without a UI manager the panel still exists and is reported in out; only the wiring is
    // skipped.
    if (!uiManager) return;
    uiManager->itemDescriptionCanvasGroup = &group;
    uiManager->itemIcon = &icon;
    uiManager->itemNameText = &name;
    uiManager->itemQuantityText = &count;
}

AlertMessage& BuildAlert(Scene& s, SceneObject& ui)
{
    SceneObject& banner = Panel(s, ui, "Alert", {0.5f, 1.0f}, {960, 100}, {0, OverlayScene::alertHiddenY}, Colors::alert);
    banner.GetComponent<Image>()->raycastTarget = false;
    Text& text = Label(s, banner, "Text", "", 36.0f);
    text.bold = true;
    AlertMessage& alert = banner.AddComponent<AlertMessage>();
    alert.alertMessageText = &text;
    // World heights of the two local heights (the canvas is neither rotated nor scaled).
    const float base = ui.transform.position().y;
    // The banner is created at the start height and comes down to the end height, 264 units lower
    // (140 to -124). Both are fixed from the canvas position read here, so the canvas must already
    // be in place.
    alert.messageStartY = base + OverlayScene::alertHiddenY;
    alert.messageEndY = base + OverlayScene::alertShownY;
    return alert;
}

void BuildOptions(Scene& s, SceneObject& ui, OverlayScene::Objects& out)
{
    // A card for the whole of the settings: the sound in the left column's
    // first rows, the player's own settings under it and the controls in the
    // right column (those two are added by the front end's builder).
    SceneObject& options = Panel(s, ui, "Options", {0.5f, 0.5f}, {1320, 880}, {0, 0}, Colors::screenCard);
    SceneObject& title = Group(s, options, "Title", {0.5f, 1.0f}, {700, 70}, {0, -50});
    Label(s, title, "Text", "Options", 44.0f).bold = true;
    out.musicSlider = &MakeSlider(s, options, "MusicVolume", "Music", {UiKit::kOptionControlX, 290});
    out.effectsSlider = &MakeSlider(s, options, "EffectsVolume", "Sounds", {UiKit::kOptionControlX, 210});
    // The rows step down by 80 (290, 210, 130). The switch starts with the same "ToggleOn" image
    // that BuildEffects gives the effects manager for its on state.
    SceneObject& vibration = Panel(s, options, "Vibration", {0.5f, 0.5f}, {120, 60}, {UiKit::kOptionControlX - 100, 130},
                                   Colors::text, "ToggleOn");
    out.vibrationSwitch = &vibration.AddComponent<Button>();
    UiKit::OptionCaption(s, options, "VibrationCaption", "Vibration", 130);
    // Under the left column, lined up with its switches: the controls list in the
    // right column runs down to the card's foot.
    Button& close = UiKit::MakeButton(s, options, "Close", "Close", {0.5f, 0.0f}, {220, 76},
                                      {UiKit::kOptionControlX - 50, 56}, 30.0f, Colors::accent);
    // The callback outlives this function, so it keeps a handle and checks it before hiding the
    // card.
    Ref<SceneObject> panel(&options);
    close.onClick.AddWired([panel] {
        if (SceneObject* o = panel.Get()) o->SetActive(false);
    });
    options.SetActive(false);
    out.options = &options;
}

// Gives each sound source its own child object and connects the options controls to the manager.
// The sliders and the switch in out are dereferenced here without a null check, so BuildOptions
// must have run.
void BuildEffects(Scene& s, SceneObject& obj, EffectsManager& fx, const OverlayScene::Objects& out)
{
    auto source = [&](const char* name) -> AudioSource& { return s.CreateObject(name, &obj).AddComponent<AudioSource>(); };
    AudioSource& music1 = source("Music1");
    music1.SetClip(SoundBank::Get("ShopTune"));
    music1.SetLoop(true);
    // Only the first tune is set to play on enable here; the second gets its clip and loop flag
    // and no start.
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
    // The new value passed by the slider is ignored; the manager was given the slider itself
    // above.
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

// Accepts a core without a UI manager: the first two helpers then build their objects unwired, and
// the others do not use it.
OverlayScene::Objects OverlayScene::Build(Scene& scene, const CoreScene::Objects& core, SceneObject& ui)
{
    Objects out;
    UIManager* uiManager = core.uiManager;
    BuildItemDescription(scene, ui, uiManager, out);
    BuildContextButtons(scene, ui, uiManager, out);
    BuildOptions(scene, ui, out);
    // The component is added before BuildEffects, which fills it in and takes a handle to it for
    // the callbacks.
    SceneObject& effectsObj = CoreScene::AddManager(scene, core, "EffectsManager");
    out.effects = &effectsObj.AddComponent<EffectsManager>();
    BuildEffects(scene, effectsObj, *out.effects, out);
    out.alert = &BuildAlert(scene, ui);
    return out;
}
