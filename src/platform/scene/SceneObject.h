/*
 * Attaches components to an object and finds them by type. AddComponent constructs the component,
 * links it to its owner, stores it and then registers it with the scene. Lookups go through the
 * component list in order with `dynamic_cast`, so asking for a base class also finds derived
 * components, and those marked for destruction are passed over. The child and parent searches
 * repeat that lookup along the Transform tree, and the Component templates at the end forward to
 * the owner.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

class Scene;

/// An object in the scene: a name, tag and layer, a transform with its place
/// in the hierarchy, and the components attached to it.
class SceneObject : public Object
{
public:
    SceneObject(Scene& owner, std::string objectName);
    ~SceneObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    Transform transform;

    Scene& scene() const { return *ownerScene; }

    bool activeSelf() const { return isActiveSelf; }
    bool activeInHierarchy() const { return isActiveInHierarchy; }
    /// Activates or deactivates; activation cascades through the children.
    void SetActive(bool on);
    bool CompareTag(const std::string& t) const { return tag == t; }
    /// Path name from the root: "Shop/Sign".
    std::string Path() const;
    /// Sets the layer on this object and, optionally, all its descendants.
    void SetLayer(int newLayer, bool recursive = false);

    /// Adds a component; on an active object its OnCreate and OnEnable run now.
    template <class T, class... A>
    T& AddComponent(A&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // The raw list, in which components marked for destruction still appear, unlike in the
    // lookups.
    const std::vector<std::unique_ptr<Component>>& components() const { return componentList; }
    bool isMarkedForDestroy() const { return markedForDestroy; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    void OnParentChanged();
    void RegisterComponent(Component& c, bool update, bool late, bool physics);

    Scene* ownerScene;
    bool isActiveSelf = true;
    // Starts false while `isActiveSelf` starts true. The two can also differ later, as for a child
    // that is active itself under an inactive parent.
    bool isActiveInHierarchy = false;
    // Separate from the component flag of the same name: the lookups here test the component's,
    // while the scene-wide searches test this one.
    bool markedForDestroy = false;
    // Owns the components. Being the last member it is destroyed first, so `name` and `transform`
    // still exist while component destructors run.
    std::vector<std::unique_ptr<Component>> componentList;
};

template <class T, class... A>
T& SceneObject::AddComponent(A&&... args)
{
    static_assert(std::is_base_of_v<Component, T>);
    // The constructor of T runs before `owner` is set, so it must not use `transform()`, `scene()`
    // or `name()`, which all go through the owner.
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T& c = *owned;
    c.owner = this;
    c.wantsPointer = detail::OverridesPointer<T>;
    c.wantsPause = detail::OverridesPause<T>;
    // Stored before registration, so a lookup made by a callback during registration already finds
    // the new component. Moving the pointer leaves `c` valid, as the component itself stays where
    // it is.
    componentList.push_back(std::move(owned));
    RegisterComponent(c, detail::OverridesUpdate<T>, detail::OverridesLateUpdate<T>, detail::OverridesPhysicsStep<T>);
    return c;
}

template <class T>
T* SceneObject::GetComponent() const
{
    for (auto& c : componentList)
        if (!c->markedForDestroy)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const
{
    std::vector<T*> out;
    for (auto& c : componentList)
        if (!c->markedForDestroy)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const
{
    // The object itself is searched before its descendants. An inactive one is skipped, but the
    // walk still goes on to its children, and each of them makes its own check.
    if (includeInactive || isActiveInHierarchy)
        if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform.children())
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> out;
    if (includeInactive || isActiveInHierarchy)
        for (T* t : GetComponents<T>()) out.push_back(t);
    // Depth first: a child's whole subtree is added before its next sibling's.
    for (Transform* child : transform.children())
        for (T* t : child->gameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const
{
    // Starts at this object, so its own component wins over an ancestor's. Activity is not checked
    // on the way up.
    for (const Transform* t = &transform; t; t = t->parent())
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const { return owner->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const { return owner->GetComponentInChildren<T>(includeInactive); }
template <class T>
T* Component::GetComponentInParent() const { return owner->GetComponentInParent<T>(); }
