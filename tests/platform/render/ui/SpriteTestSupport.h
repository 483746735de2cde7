#pragma once
#include "platform/render/ui/SpriteLibrary.h"

/// One sprite library shared by the tests (painting it takes a moment).
inline const SpriteLibrary& SharedSprites()
{
    static SpriteLibrary lib;
    return lib;
}
