#pragma once
#include <cstdint>
#include <string>

#include "scene/CoreScene.h"

class AdsManager;
class Scene;
class SceneObject;
class Text;

/// Builds advertising into a scene: the ad network, the ads manager and the
/// interstitial countdown label. Call it while the scene is loading, after
/// CoreScene::Build.
///
/// The authored values come from `file` (empty: assets/ads.json): the
/// default network ("house" or "none"), the manager's scene values and the
/// house network's settings. `network` (the --ads option) overrides the
/// default when it is not empty; `seed` seeds the house network's draws.
/// A faulty file or an unknown network is `error` (naming the file and
/// field), and nothing is built: the world refuses to start.
///
/// Objects: "UI/AdCountdown" (inactive) the countdown label, under `ui`;
/// "Managers/AdsManager" (inactive until the sequencer switches it on) with
/// the AdsManager (the start panel brings up the banner). The house network draws its views on its own canvas "Ads".
class AdsScene
{
public:
    struct Objects
    {
        AdsManager* ads = nullptr;
        Text* countdown = nullptr;
        std::string network;  ///< the network in use
        std::string error;
    };

    /// The file shipped with the game.
    static std::string DefaultFile();
    /// Creates the objects above and puts the network in place.
    static Objects Build(Scene& scene, const CoreScene::Objects& core, SceneObject& ui, const std::string& network,
                         uint32_t seed, const std::string& file = "");
};
