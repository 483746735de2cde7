#pragma once
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

class SceneObject;
class Transform;
class Scene;
class Collider;
struct PointerEvent;

/// Base of every component. The scene calls the moments below, in this order
/// of life: OnCreate (the first time its object is active in the hierarchy,
/// even when the component is disabled), OnEnable, OnStart (before the first
/// OnUpdate), OnUpdate / OnPhysicsStep / OnLateUpdate, the trigger and pointer
/// callbacks, OnPause, OnDisable, OnDestroy. Per-frame moments run only while
/// the component is enabled and its object active in the hierarchy.
///
/// Override the moments as public members: the scene registers a component
/// for the per-frame lists only when its class overrides them.
class Component : public Object
{
public:
    ~Component() override = default;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnPhysicsStep() {}
    virtual void OnLateUpdate() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnPointerDown(PointerEvent&) {}
    virtual void OnPointerUp(PointerEvent&) {}
    virtual void OnPointerClick(PointerEvent&) {}
    /// Application pause (true) and resume (false).
    virtual void OnPause(bool) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    SceneObject& gameObject() const { return *owner; }
    Transform& transform() const;
    Scene& scene() const;
    const std::string& name() const;

    bool enabled() const { return isEnabled; }
    /// Enables or disables; calls OnEnable / OnDisable on a transition while
    /// the object is active in the hierarchy.
    void SetEnabled(bool on);
    /// Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool hasStarted() const { return started; }
    /// True when this component's class overrides any of the pointer moments
    /// (detected when the component is added); the UI event route uses it.
    bool handlesPointer() const { return wantsPointer; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    /// Starts a routine owned by this component and runs it to its first wait.
    /// Refused (logged, returns none) when the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* owner = nullptr;
    bool isEnabled = true;
    bool created = false;
    bool onEnableCalled = false;  ///< OnEnable ran without a matching OnDisable
    bool started = false;
    bool pendingStart = false;
    bool markedForDestroy = false;
    bool wantsUpdate = false;
    bool wantsLateUpdate = false;
    bool wantsPhysicsStep = false;
    bool wantsPointer = false;
    bool wantsPause = false;
};

namespace detail
{
template <class T>
constexpr bool OverridesUpdate = !std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>;
template <class T>
constexpr bool OverridesLateUpdate = !std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>;
template <class T>
constexpr bool OverridesPhysicsStep = !std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>;
template <class T>
constexpr bool OverridesPause = !std::is_same_v<decltype(&T::OnPause), void (Component::*)(bool)>;
template <class T>
constexpr bool OverridesPointer =
    !std::is_same_v<decltype(&T::OnPointerDown), void (Component::*)(PointerEvent&)> ||
    !std::is_same_v<decltype(&T::OnPointerUp), void (Component::*)(PointerEvent&)> ||
    !std::is_same_v<decltype(&T::OnPointerClick), void (Component::*)(PointerEvent&)>;
}
