/*
 * Moves each motion's linear progress toward 0 or 1 as its bool asks, then writes the eased pose
 * to the target's transform.
 */
#include "platform/scene/Animator.h"

#include <algorithm>

#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

void Animator::SetBool(const std::string& name, bool value)
{
    for (auto& [n, v] : bools)
        if (n == name)
        {
            v = value;
            return;
        }
    bools.emplace_back(name, value);
}

bool Animator::GetBool(const std::string& name) const
{
    for (const auto& [n, v] : bools)
        if (n == name) return v;
    return false;
}

float Animator::Ease(float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    // Smoothstep, flat at both ends: 0.25 gives 0.0625 * 2.5 = 0.15625.
    return t * t * (3.0f - 2.0f * t);
}

void Animator::OnUpdate()
{
    const float dt = Time::deltaTime();
    for (BoolMotion& m : motions)
    {
        const float goal = GetBool(m.parameter) ? 1.0f : 0.0f;
        // A frame of 0.1 s in a 0.5 s swing advances 0.2; a duration of zero or less finishes in
        // one frame.
        const float step = m.duration > 0.0f ? dt / m.duration : 1.0f;
        const float before = m.progress;
        // Clamping to the goal makes progress land on it exactly, which lets the comparison below
        // detect rest.
        if (m.progress < goal) m.progress = std::min(goal, m.progress + step);
        else if (m.progress > goal) m.progress = std::max(goal, m.progress - step);
        // A motion at rest leaves its object's pose (and its pose stamp) alone.
        if (m.posed && before == m.progress) continue;
        // Until this is set, even a motion already at its goal gets its pose written once.
        m.posed = true;
        SceneObject* obj = m.target ? m.target.Get() : &gameObject();
        const float w = Ease(m.progress);
        obj->transform.SetLocalPosition(glm::mix(m.offPosition, m.onPosition, w));
        obj->transform.SetLocalRotation(glm::slerp(m.offRotation, m.onRotation, w));
    }
}
