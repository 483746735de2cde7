#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

/// Base of the manager singletons: each manager class T is reachable from
/// anywhere as T::instance, the one live instance of its class.
///
/// The creation rule runs as the first action of the manager's own OnCreate
/// (a deriving class calls SingletonManager<T>::OnCreate() first): when
/// `instance` already holds a live object, this component destroys itself
/// (the component only, at the end of the frame); otherwise it becomes
/// `instance`. The deriving class's creation steps run after this either way.
template <class T>
class SingletonManager : public Component
{
public:
    /// The registered live instance, or empty. Never cleared: it reads empty
    /// once the registered instance has been destroyed.
    static inline Ref<T> instance;

    void OnCreate() override
    {
        if (instance)
        {
            rejected = true;
            scene().Destroy(*this);
            return;
        }
        instance = Ref<T>(static_cast<T*>(this));
    }

    /// True when this component found a live instance at its creation and is being destroyed.
    bool IsDuplicate() const { return rejected; }

private:
    bool rejected = false;
};
