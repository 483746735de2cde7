/*
 * Chooses one virtual camera each frame and copies its state, blended after a switch, to a real
 * camera. Update runs as a UI-phase frame hook: it asks Live for the winner, starts or advances
 * the blend, and writes the result to the output. The last written state is remembered, because
 * the next blend starts from it.
 */
#include "platform/render/CameraBrain.h"

#include <algorithm>

CameraBrain::CameraBrain(Scene& s) : scene(s)
{
    // Unscaled time keeps blends running at normal speed when game time is slowed or paused.
    s.AddFrameHook(FramePhase::UI, [this] { Update(static_cast<float>(scene.clock.unscaledDeltaTime)); });
}

void CameraBrain::Add(VirtualCamera& v)
{
    if (std::find(cameras.begin(), cameras.end(), &v) == cameras.end()) cameras.push_back(&v);
}

void CameraBrain::Remove(VirtualCamera& v) { std::erase(cameras, &v); }

VirtualCamera* CameraBrain::Live() const
{
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : cameras)
    {
        if (!v->isActiveAndEnabled()) continue;
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->activationOrder() > best->activationOrder()))
            best = v;
    }
    return best;
}

float CameraBrain::blendProgress() const
{
    return blending && blendTime > 0.0f ? std::clamp(elapsed / blendTime, 0.0f, 1.0f) : 1.0f;
}

float CameraBrain::Ease(float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    // Smoothstep has zero slope at both ends; t = 0.25 gives 0.0625 * 2.5 = 0.156.
    return t * t * (3.0f - 2.0f * t);
}

CameraState CameraBrain::Mix(const CameraState& a, const CameraState& b, float w)
{
    CameraState s;
    s.position = a.position + (b.position - a.position) * w;
    s.rotation = glm::slerp(a.rotation, b.rotation, w);
    s.fieldOfView = a.fieldOfView + (b.fieldOfView - a.fieldOfView) * w;
    return s;
}

void CameraBrain::Update(float seconds)
{
    VirtualCamera* now = Live();
    if (!now)
    {
        // The current state is kept, so a camera that appears later blends in from the last
        // output.
        live.Reset();
        blending = false;
        return;
    }
    if (live.Get() != now)
    {
        if (hasState && blendTime > 0.0f)
        {
            from = current;  // blend from wherever the output is, even mid-blend
            elapsed = 0.0f;
            blending = true;
        }
        else blending = false;
        live = now;
    }
    else if (blending) elapsed += seconds;

    // Read again every frame, so a blend follows a target that is still moving.
    CameraState target = now->State();
    // This also ends the blend if blendTime drops to zero midway, before the division below.
    if (blending && elapsed >= blendTime - 1e-4f) blending = false;  // absorbs float sums of frame times
    current = blending ? Mix(from, target, Ease(elapsed / blendTime)) : target;
    hasState = true;

    Camera* cam = output ? output.Get() : Camera::Main();
    if (!cam) return;
    cam->transform().SetPositionAndRotation(current.position, current.rotation);
    cam->fieldOfView = current.fieldOfView;
}
