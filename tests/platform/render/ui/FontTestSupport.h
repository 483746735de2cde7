#pragma once
#include <string>

#include <gtest/gtest.h>

#include "platform/render/ui/FontAtlas.h"

/// One loaded font atlas shared by the text tests (loading both faces once
/// keeps the suite fast). Tests that fill the atlas must make their own.
inline FontAtlas& SharedFont()
{
    static FontAtlas font;
    if (!font.isLoaded())
    {
        std::string error;
        if (!font.Load(error)) ADD_FAILURE() << error;
    }
    return font;
}
