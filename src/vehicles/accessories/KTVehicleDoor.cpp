/*
 * Opens and shuts a door when a click or a fresh touch lands on it. The screen point is first
 * checked against the UI, then cast as a ray from the main camera, and a hit on this very object
 * toggles the door. The toggle flips the flag, hands it to the animator and plays the matching
 * sound.
 */
#include "vehicles/accessories/KTVehicleDoor.h"

#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/Animator.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UIEventSystem.h"

void KTVehicleDoor::OnCreate()
{
    if (!doorAnimator) doorAnimator = GetComponent<Animator>();
    if (Animator* a = doorAnimator.Get()) a->SetEnabled(false);
}

void KTVehicleDoor::OnUpdate()
{
    const Input& input = Input::Of(scene());
    // The click or tap that lands on a piece of the UI is the UI's.
    UIEventSystem* ui = scene().FindService<UIEventSystem>();
    auto onDoor = [&](glm::vec2 p) { return !(ui && ui->IsPointerOverUI(p)) && IsClickOnDoorAt(p); };
    if (input.GetMouseButtonDown(MouseButton::Left) && onDoor(PointerPosition()))
    {
        // One toggle a frame at most: a tap that is also reported as a mouse click would otherwise
        // open the door and shut it again.
        Toggle();
        return;
    }
    for (const Touch& t : input.touches())
        if (t.phase == TouchPhase::Began && onDoor(t.position))
        {
            Toggle();
            return;
        }
}

glm::vec2 KTVehicleDoor::PointerPosition() const
{
    const Input& input = Input::Of(scene());
    // A captured pointer aims with the crosshair, in the middle of the view.
    if (input.pointerCaptured())
        if (const Camera* cam = Camera::Main())
            return {static_cast<float>(cam->pixelWidth) * 0.5f, static_cast<float>(cam->pixelHeight) * 0.5f};
    return input.mousePosition();
}

bool KTVehicleDoor::IsClickOnDoor() const { return IsClickOnDoorAt(PointerPosition()); }

bool KTVehicleDoor::IsClickOnDoorAt(glm::vec2 screen) const
{
    Camera* cam = Camera::Main();
    if (!cam) return false;
    const ViewRay ray = cam->ScreenPointToRay(screen);
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit)) return false;
    // The collider has to belong to the door's own object; a hit on another object, even one in
    // front, is no click.
    return hit.collider && &hit.collider->gameObject() == &gameObject();
}

void KTVehicleDoor::Toggle()
{
    Animator* a = doorAnimator.Get();
    // Needed for the first toggle, as OnCreate switched the animator off; later ones find it on
    // already.
    if (a) a->SetEnabled(true);
    isOpen = !isOpen;
    if (a) a->SetBool("IsOpen", isOpen);
    AudioSource* s = isOpen ? openSound.Get() : closeSound.Get();
    if (s) s->PlayOneShot(s->clip());
}
