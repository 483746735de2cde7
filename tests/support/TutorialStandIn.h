#pragma once
#include "tutorial/TutorialManager.h"

/// A tutorial manager whose progress a test sets directly: it registers as
/// the tutorial manager singleton but loads nothing, begins no step and does
/// not hear generateTutorialStep (the test counts those raises itself).
/// Header-only: for test programs that link the game's tutorial folder.
class TutorialStandIn : public TutorialManager
{
public:
    void OnCreate() override { SingletonManager<TutorialManager>::OnCreate(); }
    void OnEnable() override {}

    /// The tutorial runs (or is over) and stands at `step`.
    void Set(bool running, int step)
    {
        isTutorial = !running;
        currentTutorialStep = step;
    }
};
