#pragma once
#include <cstdint>
#include <string>

class Scene;

/// How the world is built for this run.
struct WorldOptions
{
    std::string dataDir;    ///< empty: the default persistent data folder
    std::string assetsDir;  ///< empty: the assets folder shipped with the game
    uint32_t seed = 12345;
    bool headless = true;
    std::string ads;        ///< the ad network ("house" or "none"); empty: the default in assets/ads.json
    std::string adsFile;    ///< the advertising values; empty: assets/ads.json
    float daySpeed = 0.0f;  ///< game minutes of the day clock per game second; 0: assets/day.json
};

/// Builds the whole authored world into the scene: layers, templates, the
/// managers and their start-up sequence, the shop, the town and the UI.
/// False with a reason naming the file and field when authored data is bad
/// (a tutorial file whose named steps are out of place is refused here).
bool BuildWorld(Scene& scene, const WorldOptions& options, std::string& error);
