#pragma once
#include <string>

/// The front end's authored timings (assets/frontend.json), read whole and
/// checked field by field; game seconds.
struct FrontEndTuning
{
    float progressAnimationMultiplier = 0.25f;  ///< the loading bar's fill, 0 to 3
    float startLoadingTime = 0.0f;              ///< wait before the fill is run again
    float waitDuration = 1.5f;                  ///< each of the start panel's two waits
    float fadeDuration = 1.0f;                  ///< the start panel's fade-out
    float tweenDuration = 0.25f;                ///< the quit panel's pop-in and shrink

    /// The file shipped with the game.
    static std::string DefaultFile();
    /// Reads `file`; false with `error` naming the file and field.
    static bool Load(const std::string& file, FrontEndTuning& out, std::string& error);
};
