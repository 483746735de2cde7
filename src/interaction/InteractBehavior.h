#pragma once
#include "interaction/IInteract.h"
#include "interaction/Interaction.h"
#include "platform/render/OutlineHighlight.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

/// Base of the interact behaviours: the outline and the use button of the
/// focus contract. OnSelect: outline width onSelectOutline and refresh, the
/// item description (ShowDescription, none by default), the use button shown
/// and bound to the interactable's OnInteract. OnDeselect undoes the three.
/// A deriving class that overrides OnCreate calls InteractBehavior::OnCreate first.
class InteractBehavior : public Component, public IInteract
{
public:
    Ref<OutlineHighlight> outlineManager;  ///< the object's outline (scene-wired; found on the object if unset)
    float onDeselectOutline = 0.0f;        ///< outline width when not selected, pixels
    float onSelectOutline = 7.0f;          ///< outline width when selected, pixels

    /// Outline to onDeselectOutline and refresh; finds the interactable on the same object.
    void OnCreate() override;
    /// Outline on, description (if any), use button shown bound to the interactable.
    void OnSelect() override;
    /// Outline off, description hidden (if any), use button hidden.
    void OnDeselect() override;

    /// The interactable on the same object, or nullptr.
    Interaction* GetInteraction();

protected:
    /// Shows (true) or hides (false) this behaviour's item description; none by default.
    virtual void ShowDescription(bool /*show*/) {}
    /// Sets the outline width and marks it for refresh.
    void SetOutline(float width);
    /// Raises the hub's button event: UseButton shown with a callback to the interactable's OnInteract.
    void ShowUseButton();
    /// Raises the hub's button event: UseButton hidden, no callback.
    void HideUseButton();

    Ref<Interaction> _interaction;
};
