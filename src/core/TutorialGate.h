#pragma once
#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

/// What the core asks of the tutorial without knowing the tutorial's class.
/// The tutorial manager registers itself as the provider at its creation;
/// while no live provider is registered there is no tutorial (no gate).
class TutorialGate
{
public:
    struct Provider
    {
        std::function<bool()> running;     ///< the tutorial is still running (not done)
        std::function<int()> currentStep;  ///< the current tutorial step number
    };

    /// Registers the provider, owned by `owner`; it counts as absent once the owner is destroyed.
    static void Register(Component& owner, Provider provider);
    /// Removes the provider if `owner` registered it.
    static void Unregister(const Component& owner);
    /// True when a live provider is registered (a tutorial manager is present).
    static bool Present();
    /// True when a tutorial manager is present and its tutorial still runs.
    static bool TutorialRunning();
    /// The current tutorial step, or -1 with no tutorial manager.
    static int CurrentTutorialStep();

private:
    struct State
    {
        Ref<Component> owner;
        Provider provider;
    };
    static State& Get();
};
