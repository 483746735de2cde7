#pragma once
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;
class GameOptions;
class Slider;
class Text;

/// The player's part of the options screen: the field of view and look
/// speed sliders, the head-bob, sprint and inverted-look switches, and the
/// controls list, where pressing an action's key or controller button waits
/// for the next key (Escape cancels) or controller button (Start cancels) and
/// binds it. The list shows one section at a time (walking, driving, the
/// van's accessories), switched by the section button at its head. Every
/// change goes to GameOptions, which stores and applies it.
class OptionsMenu : public Component
{
public:
    struct Row
    {
        std::string action;
        size_t section = 0;      ///< index into GameOptions::Sections()
        Ref<SceneObject> line;   ///< the row's object, shown with its section
        Ref<Button> key, pad;
        Ref<Text> keyText, padText;
    };

    Ref<GameOptions> options;
    Ref<Slider> fovSlider, lookSlider;
    Ref<Text> fovValue, lookValue;
    Ref<Button> headBobSwitch, sprintSwitch, invertSwitch;
    Ref<Text> headBobText, sprintText, invertText;
    Ref<Text> hint;  ///< says what a capture waits for
    Ref<Button> sectionSwitch;
    Ref<Text> sectionText;
    std::vector<Row> rows;

    /// Shows the settings in force.
    void OnEnable() override;
    /// Ends a capture left open.
    void OnDisable() override;
    /// Reads the key or button of a capture.
    void OnUpdate() override;

    /// Puts every control in step with the settings.
    void Refresh();
    void ToggleHeadBob();
    void ToggleSprint();
    void ToggleInvert();
    void FieldOfViewChanged(float value);
    void LookSpeedChanged(float value);
    /// Waits for the key (pad false) or controller button (pad true) of row `index`.
    void BeginCapture(size_t index, bool pad);
    /// Shows the rows of section `index` (wrapping) and hides the others.
    void ShowSection(size_t index);
    /// Shows the next section of the controls list.
    void NextSection() { ShowSection(section + 1); }
    /// The section shown.
    size_t shownSection() const { return section; }
    /// True while waiting for a key or button.
    bool capturing() const { return captureRow >= 0; }

private:
    void EndCapture();
    size_t section = 0;
    int captureRow = -1;
    bool capturePad = false;
    int64_t captureFrame = -1;
};
