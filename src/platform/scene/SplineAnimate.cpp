/*
 * Walks an object along its own copy of a path, using the distance walked as the single measure of
 * progress. Play resets that distance, OnUpdate advances it, and both call Place to turn it into a
 * position and a facing. Reaching the end raises the completion event.
 */
#include "platform/scene/SplineAnimate.h"

#include <cmath>

#include "platform/scene/MathUtil.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SplineContainer.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

void SplineAnimate::SetContainer(SplineContainer* c) { pathContainer = Ref<SplineContainer>(c); }

bool SplineAnimate::Play()
{
    const SplineContainer* c = pathContainer.Get();
    const SplinePath* main = c ? c->MainPath() : nullptr;
    // Refused before any state changes, so a walk in progress carries on.
    if (!main) return false;
    current = *main;
    walked = 0.0f;
    playing = true;
    Place();
    return true;
}

float SplineAnimate::normalizedTime() const
{
    const float length = current.Length();
    // A path without length reads 0 while playing and 1 otherwise, avoiding a division by zero.
    return length > 0.0f ? walked / length : (playing ? 0.0f : 1.0f);
}

void SplineAnimate::Place()
{
    glm::vec3 dir = current.TangentAt(walked);
    dir.y = 0.0f;
    glm::quat facing = transform().rotation();
    // A vertical stretch has no heading once y is dropped, so the present rotation is kept.
    if (glm::length(dir) > 1e-5f)
    {
        dir = glm::normalize(dir);
        // +z is forward and positive yaw turns right (towards +x).
        facing = EulerMath::Yaw(glm::degrees(std::atan2(dir.x, dir.z)));
    }
    transform().SetPositionAndRotation(current.PositionAt(walked), facing);
}

void SplineAnimate::OnUpdate()
{
    if (!playing || hold) return;
    walked += speed * static_cast<float>(Time::deltaTime());
    const bool done = walked >= current.Length();
    // Clamped before placing: at 5.99 of 6 m, a step of 0.024 m lands on 6, not 6.014.
    if (done) walked = current.Length();
    Place();
    if (done)
    {
        // Cleared before raising, so a handler can call Play and its restart is kept.
        playing = false;
        completed.Raise();
    }
}

void SplineAnimate::CompletedEvent::Unsubscribe(const void* owner)
{
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->owner == owner)
        {
            // A reverse iterator's `base()` is one element further on, hence the `next`.
            entries.erase(std::next(it).base());
            return;
        }
}

void SplineAnimate::CompletedEvent::Raise() const
{
    // Handlers may subscribe or unsubscribe while running; the copy keeps this loop valid.
    const auto snapshot = entries;
    for (const Entry& e : snapshot)
        if (e.life.Get()) e.fn();
}
