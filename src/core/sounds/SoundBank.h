#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

/// What a bank sound is for (tests and tools sort by it).
enum class SoundKind
{
    Effect,    ///< a one-shot game effect
    Music,     ///< a background track (loops)
    Footstep,  ///< one variant of a footstep
    Loop,      ///< a machine sound that loops (engines, siren)
    Interface, ///< a user-interface sound
};

/// Every clip the game plays (the game's sound recipes over the engine's
/// synthesiser), made by synthesis in code the first time any
/// is asked for (all at once, in memory; nothing is read or written on disk).
/// Names: the eleven effects "NewOrder", "CashSound", "BoxSound",
/// "BoxOpenSound", "BoxCloseSound", "CrateOpenSound", "PutCartonSound",
/// "DisposeBoxSound", "ShopOpenSound", "ShopCloseSound", "DayEndSound";
/// music "ShopTune" and "StreetTune"; footsteps "FootstepIndoor1".."4" and
/// "FootstepGrass1".."4"; loops "VanEngine", "BikeEngine", "Siren"; "UIClick".
class SoundBank
{
public:
    struct Entry
    {
        SoundKind kind;
        ClipPtr clip;
    };

    /// The clip with this name, or nullptr (with an error line) for an unknown name.
    static ClipPtr Get(const std::string& name);
    /// True when the bank has a clip with this name.
    static bool Has(const std::string& name);
    /// Every clip of the bank, in the order listed above.
    static const std::vector<Entry>& All();
    /// Clips whose names start with `prefix`, in order ("FootstepGrass" gives the grass steps).
    static std::vector<ClipPtr> Group(const std::string& prefix);
    /// The eleven one-shot effects in the game's effect order (NewOrder first, DayEndSound last).
    static std::vector<ClipPtr> Effects();
    /// Builds every clip now if not built yet (the first Get does this too). Returns seconds spent.
    static double Build();
    /// Makes every clip afresh, the same way the first build does, and returns
    /// them in the bank's order; the bank's own clips are untouched (benchmarks).
    static std::vector<Entry> MakeAll();

    static constexpr int footstepVariants = 4;
};
