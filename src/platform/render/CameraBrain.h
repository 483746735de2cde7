#pragma once
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

/// Drives the output `Camera` from the live virtual camera, once a frame after
/// the components' late update. When the live camera changes, the output
/// blends from where it was to the new one over `blendTime` real seconds
/// (ease in and out: position, rotation and field of view). The first live
/// camera is taken at once.
class CameraBrain : public SceneService
{
public:
    explicit CameraBrain(Scene& scene);

    float blendTime = 0.5f;   ///< seconds (real time)
    /// The camera to drive; when empty, Camera::Main() is used.
    Ref<Camera> output;

    /// The live virtual camera: highest priority, latest enabled on a tie; nullptr if none.
    VirtualCamera* Live() const;
    /// True while a blend to the live camera is in progress.
    bool isBlending() const { return blending; }
    /// Blend progress 0..1 before easing (1 when not blending).
    float blendProgress() const;
    /// The state last written to the output camera.
    const CameraState& outputState() const { return current; }

    /// Advances by `seconds` and writes the output camera (the frame hook calls this).
    void Update(float seconds);

    /// The ease of the blend: weight of the new camera at progress t in 0..1.
    static float Ease(float t);
    /// Mixes two camera states with weight w of `b`.
    static CameraState Mix(const CameraState& a, const CameraState& b, float w);

    void Add(VirtualCamera& v);
    void Remove(VirtualCamera& v);

private:
    Scene& scene;
    std::vector<VirtualCamera*> cameras;
    Ref<VirtualCamera> live;
    CameraState from;
    CameraState current;
    float elapsed = 0.0f;
    bool blending = false;
    bool hasState = false;
};
