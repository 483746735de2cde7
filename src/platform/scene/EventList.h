#pragma once
#include <functional>
#include <vector>

/// A scene-wired list of callbacks (what a level editor would wire on an
/// interactable, a button or a manager) plus listeners added at run time.
/// Invoke calls the wired ones first, then the run-time ones, in order.
template <class... Args>
class EventList
{
public:
    using Fn = std::function<void(Args...)>;

    /// Wires a callback as the scene would; never removed by RemoveAllListeners.
    void AddWired(Fn fn) { wired.push_back(std::move(fn)); }
    /// Adds a run-time listener.
    void AddListener(Fn fn) { runtime.push_back(std::move(fn)); }
    /// Removes every run-time listener; wired callbacks stay.
    void RemoveAllListeners() { runtime.clear(); }

    void Invoke(Args... args) const
    {
        auto w = wired;
        auto r = runtime;
        for (auto& f : w) f(args...);
        for (auto& f : r) f(args...);
    }

    size_t WiredCount() const { return wired.size(); }
    size_t RuntimeCount() const { return runtime.size(); }
    bool Empty() const { return wired.empty() && runtime.empty(); }

private:
    std::vector<Fn> wired;
    std::vector<Fn> runtime;
};
