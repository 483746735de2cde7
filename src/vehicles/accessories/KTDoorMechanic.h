#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/input/InputCodes.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class AudioSource;

/// A door on a hinge that its key swings open and shut: open is `angle`
/// degrees further about the vertical axis than the door's local angles at
/// start, shut is its local rotation at start. A swing advances by frame
/// time × `speed` of its way each frame (1 = the whole way).
class KTDoorMechanic : public Component
{
public:
    float angle = 90.0f;   ///< opening angle about the vertical axis, degrees
    float speed = 90.0f;   ///< share of a whole swing per second
    KeyCode toggleKey = KeyCode::Space;
    Ref<AudioSource> openSound;
    Ref<AudioSource> closeSound;

    /// Remembers the closed pose.
    void OnStart() override;
    /// Every frame: the key opens or closes the door.
    void OnUpdate() override;
    /// Plays the source's own clip once, if there is a source.
    void PlaySound(AudioSource* source);

    bool isOpenNow() const { return isOpen; }
    /// True while a swing is under way.
    bool swinging() const { return static_cast<bool>(swing); }
    /// The local rotation the door opens to.
    glm::quat OpenRotation() const;

private:
    Routine RotateDoor(glm::quat start, glm::quat target);

    bool isOpen = false;
    glm::quat closedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 initialRotation{0.0f};
    RoutineHandle swing;
};
