/*
 * Both ways of ending a use, the timed wait and the trigger hit, just deactivate the object; the
 * clean-up sits in OnDisable, so it serves either.
 */
#include "pools/DisablePoolObject.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

void DisablePoolObject::OnEnable() { StartRoutine(DisableAfterDelay()); }

Routine DisablePoolObject::DisableAfterDelay()
{
    co_await WaitSeconds(disableDelay);
    gameObject().SetActive(false);
}

void DisablePoolObject::OnDisable()
{
    // glm::quat takes w first, so (1, 0, 0, 0) is the identity rotation.
    transform().SetPositionAndRotation(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    if (auto* body = GetComponent<Rigidbody>())
    {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
}

void DisablePoolObject::OnTriggerEnter(Collider& other)
{
    const SceneObject& o = other.gameObject();
    if (o.CompareTag("Wall") || o.CompareTag("Ground")) gameObject().SetActive(false);
}
