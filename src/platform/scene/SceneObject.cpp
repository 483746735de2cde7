/*
 * Applies name, layer, activity and enabled changes, leaving their wider effects to the owning
 * Scene. Each setter stores its flag first and then calls Scene, which receives the object or
 * component and not the new value. Components reach the scene through their owner, so they must be
 * attached before these calls.
 */
#include "platform/scene/SceneObject.h"

#include "platform/scene/Scene.h"

// The transform is built before `ownerScene` is set, so its constructor must not call `scene()` on
// this object.
SceneObject::SceneObject(Scene& owner, std::string objectName)
    : name(std::move(objectName)), transform(*this), ownerScene(&owner)
{
}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool on)
{
    // Setting the present value again triggers no refresh.
    if (isActiveSelf == on) return;
    isActiveSelf = on;
    ownerScene->RefreshActivation(*this);
}

void SceneObject::OnParentChanged() { ownerScene->RefreshActivation(*this); }

std::string SceneObject::Path() const
{
    // Built from the leaf upwards: "Sign" first, then its parent is put in front, giving
    // "Shop/Sign".
    std::string p = name;
    for (const Transform* t = transform.parent(); t; t = t->parent()) p = t->gameObject().name + "/" + p;
    return p;
}

void SceneObject::SetLayer(int newLayer, bool recursive)
{
    layer = newLayer;
    if (recursive)
        for (Transform* c : transform.children()) c->gameObject().SetLayer(newLayer, true);
}

void SceneObject::RegisterComponent(Component& c, bool update, bool late, bool physics)
{
    ownerScene->Register(c, update, late, physics);
}

Transform& Component::transform() const { return owner->transform; }
Scene& Component::scene() const { return owner->scene(); }
const std::string& Component::name() const { return owner->name; }

bool Component::isActiveAndEnabled() const { return isEnabled && owner->activeInHierarchy() && !markedForDestroy; }

void Component::SetEnabled(bool on)
{
    if (isEnabled == on) return;
    isEnabled = on;
    // Before creation, or under an inactive object, just the flag changes and the scene is not
    // called.
    if (!created || !owner->activeInHierarchy()) return;
    if (on)
        owner->scene().EnableComponent(*this);
    else
        owner->scene().DisableComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) { return owner->scene().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineHandle handle) { owner->scene().StopRoutine(handle); }
void Component::StopAllRoutines() { owner->scene().StopRoutinesOf(*this); }
