/*
 * Steers the player by feeding small look and stick inputs frame by frame, without setting the
 * view or position directly. Each Tick finds the player rig and the target again, measures the
 * remaining angle or distance, and then finishes, fails or sends one more bounded correction. Look
 * picks a visible point on the target through LookPoint, while Walk heads for the target's centre
 * on the ground plane. Both turn through Angles and LookInputToward. Timeouts run on the scene's
 * game clock.
 */
#include "app/PlayerAutomation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "interaction/InteractionStateMachine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/scene/MathUtil.h"
#include "platform/scene/Scene.h"
#include "player/FPS_CameraSetup.h"

namespace
{
constexpr double kLookTimeout = 6.0;   // game seconds
constexpr double kWalkTimeout = 60.0;  // game seconds
// Measured from the player's body to AimPoint with height ignored, so an object on a high shelf
// counts the same as one on the floor.
constexpr float kReach = 1.3f;         // metres (horizontal) that count as within reach
// Stopped by something (a counter in front of what it holds) this close counts as arrived.
constexpr float kBlockedReach = 2.0f;
constexpr float kAimTolerance = 1.5f;  // degrees between the view centre and the target

/// The point to aim at: the centre of the object's collider, or its position.
glm::vec3 AimPoint(const SceneObject& o)
{
    if (auto* c = o.GetComponent<Collider>()) return o.transform.TransformPoint(c->center());
    return o.transform.position();
}

/// Where to look at `o` from `eye`: the first of its box collider's faces,
/// from the one that turns most towards the eye, whose middle a ray from the
/// eye reaches without meeting anything else first (a ray to a low shelf
/// level's centre meets the level above it); else the collider's centre.
/// The rays see what the hand's probe sees now (all layers without a hand).
glm::vec3 LookPoint(Scene& scene, const SceneObject& o, const glm::vec3& eye, const Transform* ignoreUnder)
{
    // Objects without a box collider skip the visibility search and are aimed at by their centre,
    // even if something stands in front.
    auto* box = o.GetComponent<BoxCollider>();
    if (!box) return AimPoint(o);
    struct Candidate
    {
        glm::vec3 point;
        float facing;
    };
    std::vector<Candidate> faces;
    const glm::vec3 half = box->size() * 0.5f;
    // Tries all six faces, two per axis. From outside the box at most three can face the eye,
    // since two opposite faces never do so together.
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f})
        {
            glm::vec3 local = box->center();
            local[axis] += side * half[axis];
            glm::vec3 normalLocal(0.0f);
            normalLocal[axis] = side;
            const glm::vec3 face = o.transform.TransformPoint(local);
            const glm::vec3 normal = glm::normalize(o.transform.TransformDirection(normalLocal));
            const glm::vec3 toEye = eye - face;
            const float distance = glm::length(toEye);
            // This is the cosine between the face normal and the direction to the eye: 1 is
            // head-on, 0 is edge-on. An eye sitting on the face centre gets 0, which avoids a
            // division by zero and drops the face.
            const float facing = distance > 1e-4f ? glm::dot(normal, toEye / distance) : 0.0f;
            // The 0.05 limit drops faces seen at more than about 87 degrees from their normal.
            // Moving the point 0.01 inwards makes the test ray below cross the surface instead of
            // stopping right on it.
            if (facing > 0.05f) faces.push_back({face - normal * 0.01f, facing});  // just inside the face
        }
    std::sort(faces.begin(), faces.end(), [](const Candidate& a, const Candidate& b) { return a.facing > b.facing; });
    const PhysicsWorld* physics = scene.FindService<PhysicsWorld>();
    // Without physics no ray can be cast, so the face that turns most towards the eye is taken
    // untested.
    if (!physics) return faces.empty() ? AimPoint(o) : faces.front().point;
    const auto* hand = scene.FindObjectOfType<InteractionStateMachine>();
    // A mask of zero would let the ray see nothing and every face would fail, so it is treated
    // like having no hand.
    const LayerMask seen = hand && hand->currentInteractableLayer.value ? hand->currentInteractableLayer : LayerMask::Everything();
    for (const Candidate& c : faces)
    {
        const glm::vec3 d = c.point - eye;
        RaycastHit hit;
        // The extra 0.05 of length keeps rounding from ending the ray short of the box. The hit
        // must belong to this very object; a hit on a child or a neighbour rejects the face.
        if (physics->Raycast(eye, glm::normalize(d), glm::length(d) + 0.05f, seen, hit, ignoreUnder) &&
            hit.collider && &hit.collider->gameObject() == &o)
            return c.point;
    }
    return AimPoint(o);
}

struct Rig
{
    SceneObject* body = nullptr;
    SceneObject* head = nullptr;
    FPS_CameraSetup* look = nullptr;
    Camera* camera = nullptr;
    bool ok() const { return body && head && look && camera; }
};

// Looked up anew on every tick and never kept, so the pointers cannot outlive a scene change
// between frames. Callers must check ok() before using any of them.
Rig FindRig(Scene& s)
{
    Rig r;
    r.body = s.Find("Player");
    r.head = s.Find("Player/Head");
    r.look = r.body ? r.body->GetComponent<FPS_CameraSetup>() : nullptr;
    if (SceneObject* cam = s.Find("MainCamera")) r.camera = cam->GetComponent<Camera>();
    return r;
}

/// Yaw and pitch (degrees, the engine's convention) of a direction.
glm::vec2 Angles(const glm::vec3& d)
{
    // Yaw is 0 along +z and 90 along +x. Pitch is negative upwards: a direction of (0, 1, 1) gives
    // yaw 0 and pitch -45.
    float yaw = glm::degrees(std::atan2(d.x, d.z));
    float pitch = glm::degrees(std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z)));
    return {yaw, pitch};
}

/// Look input that turns the targets of FPS_CameraSetup toward yaw/pitch.
glm::vec2 LookInputToward(const FPS_CameraSetup& look, float yaw, float pitch, float maxStep)
{
    // DeltaAngle takes the short way round, so going from 350 to 10 is a turn of +20 rather than
    // -340.
    float dyaw = EulerMath::DeltaAngle(look.yInput, yaw);
    float dpitch = pitch - look.xInput;
    dyaw = std::clamp(dyaw, -maxStep, maxStep);
    dpitch = std::clamp(dpitch, -maxStep, maxStep);
    float s = look.Sensitivity > 0.0f ? look.Sensitivity : 1.0f;
    // Dividing by the sensitivity turns degrees into input units. With a gap of 30, a maxStep of
    // 12 and a sensitivity of 2, the yaw input is 6. Pitch is negated because positive vertical
    // input stands for looking up, which lowers xInput.
    return {dyaw / s, -dpitch / s};
}

class Look : public RunningCommand
{
public:
    explicit Look(std::string p) : path(std::move(p)) {}
    // The path is kept here just for messages; the target itself comes from the reference, so
    // other objects with the same path are not confused with it.
    explicit Look(SceneObject& o) : path(o.Path()), object(&o), byObject(true) {}
    CommandStatus Tick(ScriptContext& ctx) override
    {
        Rig rig = FindRig(ctx.scene);
        SceneObject* target = byObject ? object.Get() : ctx.scene.Find(path);
        if (!rig.ok()) return Fail(ctx, "there is no player rig to look with");
        if (!target) return Fail(ctx, byObject ? "the object '" + path + "' is gone" : "no object at '" + path + "'");
        if (start < 0) start = ctx.scene.clock.time;
        glm::vec3 from = rig.head->transform.position();
        // Chosen again each tick, because the visible face can change as the target or the player
        // moves.
        const glm::vec3 aim = LookPoint(ctx.scene, *target, from, &rig.body->transform);
        glm::vec2 want = Angles(aim - from);
        glm::vec3 viewDir = rig.camera->transform().forward();
        glm::vec3 toTarget = glm::normalize(aim - rig.camera->transform().position());
        // Success is judged by where the camera really points, not by the look targets, which the
        // view may still be catching up with. The clamp keeps a dot product rounded past 1 from
        // making acos return NaN.
        float err = glm::degrees(std::acos(std::clamp(glm::dot(viewDir, toTarget), -1.0f, 1.0f)));
        if (err <= kAimTolerance) return CommandStatus::Done;
        if (ctx.scene.clock.time - start > kLookTimeout)
            return Fail(ctx, fmt::format("the view did not reach '{}' within {:.0f} s ({:.1f} degrees off)", path, kLookTimeout, err));
        ScriptedInput(ctx.scene).Look(LookInputToward(*rig.look, want.x, want.y, 12.0f));
        return CommandStatus::Running;
    }

private:
    CommandStatus Fail(ScriptContext& ctx, const std::string& why)
    {
        ctx.failure = why;
        return CommandStatus::Failed;
    }
    std::string path;
    Ref<SceneObject> object;
    bool byObject = false;
    double start = -1.0;
};

class Walk : public RunningCommand
{
public:
    explicit Walk(std::string p) : path(std::move(p)) {}
    CommandStatus Tick(ScriptContext& ctx) override
    {
        Rig rig = FindRig(ctx.scene);
        SceneObject* target = ctx.scene.Find(path);
        ScriptedInput input(ctx.scene);
        if (!rig.ok()) return Fail(ctx, input, "there is no player rig to walk with");
        if (!target) return Fail(ctx, input, "no object at '" + path + "'");
        double now = ctx.scene.clock.time;
        if (start < 0)
        {
            start = now;
            bestTime = now;
        }
        glm::vec3 here = rig.body->transform.position();
        glm::vec3 d = AimPoint(*target) - here;
        d.y = 0.0f;
        float dist = glm::length(d);
        if (dist <= kReach)
        {
            input.SetStick({0, 0});
            return CommandStatus::Done;
        }
        // Progress counts once the distance falls 0.05 m below the best so far. Slow movement
        // still adds up, because best stays put until that step is covered: from 5.00 it takes
        // less than 4.95 to restart the stall timer.
        if (dist < best - 0.05f)
        {
            best = dist;
            bestTime = now;
        }
        // After 2.5 s without progress, a best distance of 1.8 m counts as arrived, while 2.4 m
        // falls through to the failure below.
        if (now - bestTime > 2.5 && best <= kBlockedReach)
        {
            input.SetStick({0, 0});
            return CommandStatus::Done;
        }
        if (now - bestTime > 2.5 || now - start > kWalkTimeout)
            return Fail(ctx, input,
                        fmt::format("stuck at ({:.2f}, {:.2f}, {:.2f}), {:.2f} m from '{}'", here.x, here.y, here.z, dist, path));
        float yaw = Angles(d).x;
        float off = std::abs(EulerMath::DeltaAngle(rig.look->yInput, yaw));
        input.Look(LookInputToward(*rig.look, yaw, 0.0f, 8.0f));
        // Walks forward only when facing within 25 degrees of the target; otherwise it turns on
        // the spot, so the player does not circle around it.
        input.SetStick({0.0f, off < 25.0f ? 1.0f : 0.0f});
        return CommandStatus::Running;
    }

private:
    CommandStatus Fail(ScriptContext& ctx, ScriptedInput& input, const std::string& why)
    {
        // Releases the stick on failure too, so that no forward push is left behind for the
        // commands that follow.
        input.SetStick({0, 0});
        ctx.failure = why;
        return CommandStatus::Failed;
    }
    std::string path;
    double start = -1.0;
    float best = 1e9f;
    double bestTime = 0.0;
};
}

std::unique_ptr<RunningCommand> StartLook(const std::string& path) { return std::make_unique<Look>(path); }
std::unique_ptr<RunningCommand> StartLookAt(SceneObject& target) { return std::make_unique<Look>(target); }
std::unique_ptr<RunningCommand> StartWalk(const std::string& path) { return std::make_unique<Walk>(path); }
