/*
 * Holds one provider for the whole program and answers queries through Present, so a destroyed
 * owner or an empty callback reads as no tutorial.
 */
#include "core/TutorialGate.h"

TutorialGate::State& TutorialGate::Get()
{
    static State s;
    return s;
}

void TutorialGate::Register(Component& owner, Provider provider)
{
    Get().owner = Ref<Component>(&owner);
    Get().provider = std::move(provider);
}

void TutorialGate::Unregister(const Component& owner)
{
    // An earlier owner must not remove a later one's provider.
    if (Get().owner.Get() == &owner) Get() = State{};
}

bool TutorialGate::Present() { return Get().owner && Get().provider.running && Get().provider.currentStep; }

bool TutorialGate::TutorialRunning() { return Present() && Get().provider.running(); }

int TutorialGate::CurrentTutorialStep() { return Present() ? Get().provider.currentStep() : -1; }
