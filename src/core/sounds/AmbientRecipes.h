#pragma once
#include "platform/audio/AudioClip.h"

/// Footsteps and the looping machine sounds, synthesised. Loops hold a whole
/// number of cycles and start at zero, so they repeat without a seam.
class AmbientRecipes
{
public:
    /// A shoe on a hard floor: heel tap and sole scuff. `variant` changes the details.
    static ClipPtr IndoorStep(int variant);
    /// A foot pressing into grass: a crunchy rustle over a soft thud.
    static ClipPtr GrassStep(int variant);
    /// The van's engine at idle, four cylinders (loop). Raise the pitch with speed.
    static ClipPtr VanEngine();
    /// The scooter's small single-cylinder motor (loop). Raise the pitch with speed.
    static ClipPtr BikeEngine();
    /// A rising and falling siren wail (loop).
    static ClipPtr Siren();
};
