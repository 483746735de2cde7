#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/TriggerTracker.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;
class Collider;
class Rigidbody;
class WheelCollider;
class Transform;

/// The scene's physics world: `scene.Service<PhysicsWorld>()`. Runs exactly
/// one simulation step of the fixed step length in every fixed step of the
/// scene (FixedStep phase, after the components' OnPhysicsStep), in this
/// order: pick up Transform, layer and shape changes; wheels; the step;
/// write dynamic poses back to Transforms; trigger enter/stay/exit.
/// Trigger contacts are found at the start of each step, before the bodies
/// move in it. Layers come from the scene's layer table; every pair of
/// layers collides until SetLayerCollision says otherwise.
class PhysicsWorld : public SceneService
{
public:
    explicit PhysicsWorld(Scene& owner);
    ~PhysicsWorld() override;

    /// Gravity in m/s² (default (0, −9.81, 0)).
    glm::vec3 gravity() const { return gravityVector; }
    void SetGravity(const glm::vec3& g);

    /// Whether objects on layers a and b collide (and touch triggers).
    void SetLayerCollision(int a, int b, bool collide);
    bool GetLayerCollision(int a, int b) const;
    /// The same by layer names from the scene's layer table (unknown names are ignored).
    void SetLayerCollision(const std::string& a, const std::string& b, bool collide);
    /// The layers that layer `layer` collides with.
    LayerMask CollisionMask(int layer) const;

    /// Fixed steps simulated so far.
    int64_t stepCount() const { return steps; }

    /// Applies Transform changes of static and kinematic colliders now
    /// instead of at the next step (for queries right after a move).
    void SyncTransforms();

    /// Nearest solid collider on a ray (triggers skipped). `direction` need not be unit length.
    /// Colliders that contain the origin are not hit.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask mask,
                 RaycastHit& hit, const Transform* ignoreUnder = nullptr) const;
    /// Solid colliders overlapping a sphere (touching counts), in world order, each once.
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, LayerMask mask) const;
    bool CheckSphere(const glm::vec3& center, float radius, LayerMask mask) const;

    /// The collider behind a library object (child index for compound bodies), or nullptr.
    Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;
    btDiscreteDynamicsWorld& dynamics() { return *bulletWorld; }
    const btDiscreteDynamicsWorld& dynamics() const { return *bulletWorld; }
    Scene& scene() const { return *ownerScene; }

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;
    friend class WheelCollider;

    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void AddWheel(WheelCollider& w);
    void RemoveWheel(WheelCollider& w);
    /// Rebuilds the body's compound from the colliders on its object.
    void RebuildBody(Rigidbody& rb);
    void DetachBody(Rigidbody& rb);
    void InsertStandalone(Collider& c);
    void EjectStandalone(Collider& c);
    void RefreshShape(Collider& c);
    void ColliderChanged(Collider& c);
    void InsertObject(btCollisionObject& o, int layer, bool isBody);
    void EjectObject(btCollisionObject& o, bool isBody);
    void WakeAround(const btCollisionObject& o);
    Rigidbody* BodyFor(const Collider& c) const;
    static Collider::PartPose PoseInBody(const Rigidbody& rb, const Collider& c);

    void Step();
    void SyncStandalone(Collider& c, bool force);
    void SyncBody(Rigidbody& rb);
    void WriteBack(Rigidbody& rb);
    void RefilterAll();

    Scene* ownerScene;
    glm::vec3 gravityVector{0.0f, -9.81f, 0.0f};
    std::array<uint32_t, 32> layerMasks;
    int64_t steps = 0;

    std::unique_ptr<btCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btConstraintSolver> solver;
    std::unique_ptr<btOverlapFilterCallback> pairFilter;  // outlives the world that points at it
    std::unique_ptr<btDiscreteDynamicsWorld> bulletWorld;

    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    std::vector<WheelCollider*> wheels;
    TriggerTracker triggers;
};
