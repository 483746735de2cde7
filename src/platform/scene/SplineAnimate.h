#pragma once
#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SplinePath.h"

class SplineContainer;

/// Moves its object along a path of a SplineContainer at a constant speed
/// (metres per game second), turning it to face the way it goes (about the
/// vertical only), and raises `completed` once, when it reaches the end.
///
/// Play takes the container's main path at that moment and keeps it: making
/// another path the main one later does not move a walker already on its way.
/// While `hold` is set the walker stands still on its path and its time does
/// not run; a time scale of 0 stands it still too (it moves by game time).
class SplineAnimate : public Component
{
public:
    float speed = 1.2f;  ///< metres per game second along the path
    bool hold = false;   ///< stands still on the path without ending the walk
    /// Raised once when the end of the path is reached: handlers by owner,
    /// called in subscription order (a handler whose owner is gone is skipped).
    class CompletedEvent
    {
    public:
        template <class C>
        void Subscribe(C* owner, void (C::*method)())
        {
            entries.push_back({owner, Ref<Object>(owner), [owner, method] { (owner->*method)(); }});
        }
        /// Removes the owner's most recent handler.
        void Unsubscribe(const void* owner);
        void Raise() const;
        /// Handlers subscribed.
        size_t Count() const { return entries.size(); }

    private:
        struct Entry
        {
            const void* owner;
            Ref<Object> life;
            std::function<void()> fn;
        };
        std::vector<Entry> entries;
    };
    CompletedEvent completed;

    const Ref<SplineContainer>& container() const { return pathContainer; }
    /// Sets the container whose main path the next Play follows.
    void SetContainer(SplineContainer* c);
    /// Starts (or restarts) the walk from the beginning of the container's
    /// main path, putting the object there. Refused (false) without a path.
    bool Play();
    /// Stops where it is; Play starts over.
    void Stop() { playing = false; }
    bool isPlaying() const { return playing; }
    /// Metres walked along the current path.
    float distance() const { return walked; }
    /// The fraction of the path walked, 0..1.
    float normalizedTime() const;
    /// The path being walked (a copy of the main path at Play).
    const SplinePath& path() const { return current; }

    /// Advances the walk by this frame's game time.
    void OnUpdate() override;

private:
    void Place();

    Ref<SplineContainer> pathContainer;
    SplinePath current;
    float walked = 0.0f;
    bool playing = false;
};
