/*
 * Keeps one shared pair of owner and callback, and asks the callback only while both are present.
 */
#include "core/DayGate.h"

DayGate::State& DayGate::Get()
{
    static State s;
    return s;
}

void DayGate::Register(Component& owner, std::function<bool()> isDayEnded)
{
    Get().owner = Ref<Component>(&owner);
    Get().isDayEnded = std::move(isDayEnded);
}

void DayGate::Unregister(const Component& owner)
{
    // A replaced owner that leaves late cannot clear its successor's registration.
    if (Get().owner.Get() == &owner) Get() = State{};
}

bool DayGate::Present() { return Get().owner && static_cast<bool>(Get().isDayEnded); }

bool DayGate::IsDayEnded() { return Present() && Get().isDayEnded(); }
