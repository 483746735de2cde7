#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/ui/Text.h"

class Scene;
class SceneObject;
class Button;
class Slider;

/// Builders for screen elements: panels, labels, icons and buttons, laid out
/// in reference pixels (1920 × 1080) from an anchor point of the parent.
namespace UiKit
{
/// The game's one screen palette: the HUD's colours and those of the
/// overlay's dialogs, banners and cards.
namespace Colors
{
inline const glm::vec4 panel{0.09f, 0.12f, 0.16f, 0.72f};
inline const glm::vec4 panelLight{1.0f, 1.0f, 1.0f, 0.9f};
inline const glm::vec4 accent{0.24f, 0.68f, 0.6f, 1.0f};
inline const glm::vec4 button{0.16f, 0.2f, 0.26f, 0.82f};
inline const glm::vec4 text{1.0f, 1.0f, 1.0f, 1.0f};
inline const glm::vec4 textDark{0.12f, 0.14f, 0.17f, 1.0f};
inline const glm::vec4 money{0.55f, 0.92f, 0.5f, 1.0f};
inline const glm::vec4 dialog{0.09f, 0.12f, 0.16f, 0.86f};        ///< options, day figures, item description, tutorial banner
inline const glm::vec4 dialogButton{0.16f, 0.2f, 0.26f, 0.9f};    ///< the context buttons
inline const glm::vec4 card{0.09f, 0.12f, 0.16f, 0.96f};          ///< the tutorial's welcome and exit cards
inline const glm::vec4 screenCard{0.09f, 0.12f, 0.16f, 1.0f};     ///< the pause, options and quit cards, which hide what is under them
inline const glm::vec4 alert{0.72f, 0.2f, 0.18f, 0.95f};          ///< the alert banner
}

/// A rectangle pinned at `anchor` (0..1 of the parent) with its pivot there, `size` and offset `position`.
SceneObject& Panel(Scene& s, SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                   glm::vec2 position, const glm::vec4& color, const std::string& sprite = "RoundedRect");
/// An empty rectangle (no image): a group that takes no presses.
SceneObject& Group(Scene& s, SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                   glm::vec2 position);
/// A label filling its parent (or pinned when `size` is given).
Text& Label(Scene& s, SceneObject& parent, const std::string& name, const std::string& text, float fontSize,
            TextAlign align = TextAlign::Center, const glm::vec4& color = Colors::text, bool bold = false,
            glm::vec2 anchor = {0.5f, 0.5f}, glm::vec2 size = {0, 0}, glm::vec2 position = {0, 0});
/// An icon image pinned in its parent.
SceneObject& Icon(Scene& s, SceneObject& parent, const std::string& name, const std::string& sprite, glm::vec2 anchor,
                  glm::vec2 size, glm::vec2 position = {0, 0}, const glm::vec4& color = Colors::text);
/// A button with a caption ("Label"; none when the caption is empty).
Button& MakeButton(Scene& s, SceneObject& parent, const std::string& name, const std::string& caption, glm::vec2 anchor,
                   glm::vec2 size, glm::vec2 position, float fontSize = 30.0f, const glm::vec4& color = Colors::button);
/// Where a key hint stands: under its button or to its left, never over it.
enum class HintSide
{
    Below,
    Left,
};
/// The keys that press a button ("Keys", e.g. "E / LMB") on a dark plate
/// ("KeysPlate") just outside the button, so that its caption stays clear;
/// nothing when `keys` is empty.
void KeyHint(Scene& s, SceneObject& button, const std::string& keys, HintSide side = HintSide::Below);
/// The options screen's rows: a control's centre x in its card, and the
/// right edge of the captions left of it (reference pixels from the card's centre).
inline constexpr float kOptionControlX = -230.0f;
inline constexpr float kOptionCaptionRight = -410.0f;
/// A slider of the options screen (320 wide, "Fill" and "Handle") at `position`, with its caption to the left.
Slider& OptionSlider(Scene& s, SceneObject& card, const std::string& name, const std::string& caption, glm::vec2 position);
/// A caption of an options row at height `y`, right-aligned before the controls.
Text& OptionCaption(Scene& s, SceneObject& card, const std::string& name, const std::string& caption, float y);
/// Text size of the key hints, reference pixels: 12 screen pixels at the smallest supported window.
inline constexpr float kHintFontSize = 22.0f;
}
