#pragma once
#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

/// What the core asks of the day clock without knowing the day manager's
/// class. The day manager registers itself at its creation; with no live
/// provider the day never counts as ended (no gate).
class DayGate
{
public:
    /// Registers the provider of "the working day has ended", owned by `owner`.
    static void Register(Component& owner, std::function<bool()> isDayEnded);
    /// Removes the provider if `owner` registered it.
    static void Unregister(const Component& owner);
    /// True when a live provider is registered (a day manager is present).
    static bool Present();
    /// True when a day manager is present and reports the day as ended.
    static bool IsDayEnded();

private:
    struct State
    {
        Ref<Component> owner;
        std::function<bool()> isDayEnded;
    };
    static State& Get();
};
