#pragma once
#include "core/SoundEffects.h"
#include "tutorial/TutorialManager.h"
