#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class IInteract;

/// Base of every interactable: what the probe focuses and what the use
/// button calls. Finds the interact behaviour (IInteract) on its own object
/// at creation, and again on first need if the behaviour was added later.
class Interaction : public Component
{
public:
    /// Looks up the behaviour on the same object.
    void OnCreate() override;

    /// Runs the use action (main thread, during the press).
    virtual void OnInteract() = 0;
    /// The probe focused this object.
    virtual void OnFocus() = 0;
    /// The probe left this object.
    virtual void OnLoseFocus() = 0;

    /// The behaviour on the same object, or nullptr when there is none (or it was destroyed).
    IInteract* GetIInteract();

protected:
    IInteract* _iinteract = nullptr;
    Ref<Component> iinteractOwner;  ///< the component that answers _iinteract, for liveness
};
