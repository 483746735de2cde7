#pragma once
#include "platform/audio/AudioClip.h"

/// The two background music tracks, synthesised: melody, bass, chord stabs
/// and light drums. Each is a whole number of bars that loops without a seam.
class MusicRecipes
{
public:
    /// 16 bars at 120 beats a minute in C major (32 s): bouncy mallets.
    static ClipPtr ShopTune();
    /// 12 bars at 100 beats a minute in F major with a shuffle (28.8 s): mellow vibes.
    static ClipPtr StreetTune();
};
