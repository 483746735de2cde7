#include "vehicles/accessories/KTDoorMechanic.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/scene/MathUtil.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

void KTDoorMechanic::OnStart()
{
    closedRotation = transform().localRotation();
    // The angles of the door on its vehicle: a vehicle parked turned must not
    // turn the door's open pose with it.
    initialRotation = transform().localEulerAngles();
}

glm::quat KTDoorMechanic::OpenRotation() const
{
    // The angles at start, turned about the vertical.
    return EulerMath::FromEuler({initialRotation.x, initialRotation.y + angle, initialRotation.z});
}

void KTDoorMechanic::OnUpdate()
{
    if (!Input::Of(scene()).GetKeyDown(toggleKey)) return;
    isOpen = !isOpen;
    StopRoutine(swing);
    swing = {};
    const glm::quat from = transform().localRotation();
    if (isOpen)
    {
        swing = StartRoutine(RotateDoor(from, OpenRotation()));
        PlaySound(openSound.Get());
    }
    else
    {
        swing = StartRoutine(RotateDoor(from, closedRotation));
        PlaySound(closeSound.Get());
    }
}

void KTDoorMechanic::PlaySound(AudioSource* source)
{
    if (source) source->PlayOneShot(source->clip());
}

Routine KTDoorMechanic::RotateDoor(glm::quat start, glm::quat target)
{
    float t = 0.0f;
    while (t < 1.0f)
    {
        t += Time::deltaTime() * speed;
        transform().SetLocalRotation(glm::slerp(start, target, std::min(t, 1.0f)));
        co_await NextFrame();
    }
    swing = {};
}
