#pragma once
#include <glm/glm.hpp>

/// The look of the renderer tests' sample HUD (the game's own palette is
/// `UiKit::Colors`): palette and type sizes in reference pixels of a
/// 1920×1080 canvas. At 1280×720 the canvas scale is 2/3, so `smallText`
/// draws at 13 px.
struct UIStyle
{
    // Type sizes (reference pixels).
    static constexpr float titleText = 44.0f;
    static constexpr float bodyText = 32.0f;
    static constexpr float labelText = 26.0f;
    static constexpr float smallText = 20.0f;

    // Palette (linear RGBA, straight alpha).
    static constexpr glm::vec4 barColor{0.10f, 0.16f, 0.23f, 0.88f};        ///< top bar and panels
    static constexpr glm::vec4 panelColor{0.98f, 0.97f, 0.93f, 0.96f};      ///< light cards
    static constexpr glm::vec4 textLight{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 textDark{0.13f, 0.15f, 0.20f, 1.0f};
    static constexpr glm::vec4 cashColor{1.0f, 0.83f, 0.25f, 1.0f};         ///< money and the coin
    static constexpr glm::vec4 accentGreen{0.27f, 0.70f, 0.40f, 1.0f};      ///< use, confirm
    static constexpr glm::vec4 accentBlue{0.22f, 0.52f, 0.86f, 1.0f};       ///< box actions, driving
    static constexpr glm::vec4 accentOrange{0.96f, 0.58f, 0.20f, 1.0f};     ///< shop, furniture
    static constexpr glm::vec4 alertColor{0.86f, 0.27f, 0.24f, 0.96f};      ///< the alert banner
    static constexpr glm::vec4 controlColor{1.0f, 1.0f, 1.0f, 0.45f};       ///< stick, look pad
};
