/*
 * Compares the touching pairs of two successive steps and turns the differences into callbacks on
 * both objects. Callbacks may destroy colliders or components, so delivery works on lists of Ref
 * handles that are tested again before use, and the stored set is updated before the first
 * callback runs.
 */
#include "platform/physics/TriggerTracker.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace
{
enum class Moment
{
    Enter,
    Stay,
    Exit,
};

/// Objects on their way out (marked themselves or below a marked object) hear nothing;
/// when a scene closes, every root is marked before anything is deleted.
bool Leaving(const SceneObject& obj)
{
    for (const Transform* t = &obj.transform; t; t = t->parent())
        if (t->gameObject().isMarkedForDestroy()) return true;
    return false;
}

void Tell(Moment m, Collider& self, Collider& other)
{
    SceneObject& obj = self.gameObject();
    if (Leaving(obj)) return;
    // Iterates over a copy, because a callback may add or remove components; ones added meanwhile
    // miss this event.
    std::vector<Ref<Component>> list;
    for (auto& c : obj.components()) list.emplace_back(c.get());
    Ref<Collider> otherRef(&other);
    for (auto& r : list)
    {
        Component* c = r.Get();
        if (!c || !otherRef) continue;
        switch (m)
        {
        case Moment::Enter: c->OnTriggerEnter(other); break;
        case Moment::Stay: c->OnTriggerStay(other); break;
        case Moment::Exit: c->OnTriggerExit(other); break;
        }
    }
}

void Deliver(Moment m, const std::vector<std::pair<Ref<Collider>, Ref<Collider>>>& list)
{
    for (auto& [a, b] : list)
    {
        if (!a || !b) continue;
        // Enter and stay only for pairs still in the world after earlier callbacks.
        if (m != Moment::Exit && (!a->isInWorld() || !b->isInWorld())) continue;
        Tell(m, *a, *b);
        // The first Tell may have destroyed either collider, so both are tested again.
        if (a && b) Tell(m, *b, *a);
    }
}
}

TriggerTracker::Pair TriggerTracker::Make(Collider* x, Collider* y)
{
    // Ordering by instance ID makes (x, y) and (y, x) compare equal, which the searches in Update
    // rely on.
    return x->GetInstanceID() < y->GetInstanceID() ? Pair{x, y} : Pair{y, x};
}

void TriggerTracker::Update(const std::vector<Pair>& touching)
{
    using RefPair = std::pair<Ref<Collider>, Ref<Collider>>;
    std::vector<RefPair> exits, enters, stays;
    for (const Pair& p : current)
        if (std::find(touching.begin(), touching.end(), p) == touching.end()) exits.emplace_back(p.a, p.b);
    for (const Pair& p : touching)
    {
        // Each pair should appear once in touching: a new pair listed twice would be entered
        // twice.
        bool known = std::find(current.begin(), current.end(), p) != current.end();
        (known ? stays : enters).emplace_back(p.a, p.b);
    }
    // Stored before delivery, so a Forget called from a callback edits the new set and its removal
    // is not overwritten.
    current = touching;
    Deliver(Moment::Exit, exits);
    Deliver(Moment::Enter, enters);
    Deliver(Moment::Stay, stays);
}

void TriggerTracker::Forget(Collider& c)
{
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> exits;
    // Compacts in place: surviving pairs slide forward in their old order, and the erase below
    // cuts off the tail before any exit is delivered.
    auto keep = current.begin();
    for (auto it = current.begin(); it != current.end(); ++it)
    {
        if (it->a == &c || it->b == &c)
            exits.emplace_back(it->a, it->b);
        else
            *keep++ = *it;
    }
    current.erase(keep, current.end());
    Deliver(Moment::Exit, exits);
}
