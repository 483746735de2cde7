#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

/// On a pooled object: switches the object off `disableDelay` game seconds
/// after it was switched on, or at once when it runs into something tagged
/// "Wall" or "Ground"; once off it is back at the world origin, unturned and
/// at rest, ready for its next hand-out.
class DisablePoolObject : public Component
{
public:
    float disableDelay = 1.0f;  ///< seconds the object stays active, game time

    /// Starts the wait; switching the object off earlier ends it.
    void OnEnable() override;
    /// Back to the origin, identity rotation, velocity zero.
    void OnDisable() override;
    /// Switches the object off when the other collider's object is tagged "Wall" or "Ground".
    void OnTriggerEnter(Collider& other) override;

private:
    Routine DisableAfterDelay();
};
