#pragma once
#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Animator;
class AudioSource;

/// A door that a click or tap on it opens and shuts through its animator's
/// bool parameter "IsOpen". The animator (its own when none is set) is
/// switched off until the first click, so the door stands as built.
class KTVehicleDoor : public Component
{
public:
    Ref<Animator> doorAnimator;
    Ref<AudioSource> openSound;
    Ref<AudioSource> closeSound;

    /// Takes the own animator when none is set and switches it off.
    void OnCreate() override;
    /// Every frame: a primary click or a new touch on the door toggles it.
    void OnUpdate() override;
    /// Whether the ray from the main camera through the pointer (the crosshair
    /// while the pointer is captured for looking) hits this object's collider.
    bool IsClickOnDoor() const;
    /// Opens a shut door or shuts an open one, with its sound.
    void Toggle();

    bool isOpenNow() const { return isOpen; }

private:
    bool IsClickOnDoorAt(glm::vec2 screen) const;
    glm::vec2 PointerPosition() const;
    bool isOpen = false;
};
