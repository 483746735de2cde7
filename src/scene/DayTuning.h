#pragma once
#include <string>

/// The authored tuning of the working day (assets/day.json): the clock's
/// pace and the end-of-day screen's fades. Checked at load, naming file and
/// field: every field known, present and within its range.
struct DayTuning
{
    float timeMultiplier = 1.0f;        ///< game minutes per second of game time
    float fadeDuration = 0.6f;          ///< the end-of-day backdrop's fade, game seconds
    float innerUIFadeDuration = 0.35f;  ///< each grow and shrink on the end-of-day screen, game seconds
    float timeBetweenFade = 0.4f;       ///< from the figures gone to the backdrop fading out, game seconds

    /// The fastest clock the file or the command line may ask for (game minutes per second).
    static constexpr float kMaxTimeMultiplier = 3600.0f;

    /// The file shipped with the game (the source tree's assets/day.json).
    static std::string DefaultFile();
    /// Reads `file`; on a fault returns false with one line naming the file and the field.
    static bool Load(const std::string& file, DayTuning& out, std::string& error);
    /// Reads JSON text (the check of Load, for a file already read).
    static bool Parse(const std::string& text, DayTuning& out, std::string& why);
};
