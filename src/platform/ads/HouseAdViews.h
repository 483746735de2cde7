#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "platform/ads/AdTypes.h"

class Scene;
class SceneObject;
class Text;
struct HouseCreative;

/// The house network's drawing: its own canvas "Ads", over the game's, and
/// the views on it. Everything is built from the engine's UI pieces.
///
///   "Ads"                            the canvas (sort order 100)
///   "Ads/Banner", "Ads/Rectangle"    banner views: a strip or a rectangle with the creative
///   "Ads/Interstitial"               full screen: the card, "Countdown", "Close" (hidden until its delay)
///   "Ads/Rewarded"                   full screen: the card, "Countdown", "Close" (hidden until the reward)
/// A full-screen view covers the whole screen with a backdrop that takes
/// every press, so nothing under it can be pressed.
namespace HouseAdViews
{
/// Reference pixels per point of an ad size.
inline constexpr float kPixelsPerPoint = 2.0f;

/// The canvas, made on first use.
SceneObject& Canvas(Scene& scene);
/// A hidden banner view at its position; pressing it runs `clicked`.
SceneObject& MakeBanner(Scene& scene, AdSize size, AdPosition position, glm::vec2 customPoints,
                        std::function<void()> clicked);
/// Puts a creative on a banner view.
void FillBanner(SceneObject& view, const HouseCreative& creative);

/// A shown full-screen view with its creative; the card runs `clicked`, the close control `closed`.
SceneObject& MakeFullScreen(Scene& scene, AdFormat format, const HouseCreative& creative,
                            std::function<void()> clicked, std::function<void()> closed);
/// The full-screen view's countdown label.
Text* Countdown(SceneObject& view);
/// The full-screen view's close control.
SceneObject* CloseControl(SceneObject& view);
}
