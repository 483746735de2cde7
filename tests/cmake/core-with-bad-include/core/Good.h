#pragma once
#include <string>

#include "core/SoundEffects.h"
#include "platform/scene/Ref.h"
