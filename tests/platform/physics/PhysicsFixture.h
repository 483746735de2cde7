/*
 * Builds small physics scenes for tests out of boxes without a body, spheres with one, and a
 * ground slab. The helpers add to whichever scene is current when they are called, so a test that
 * replaces the scene has to build its objects again.
 */
#pragma once
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/SceneFixture.h"

/// A scene whose every frame is exactly one fixed step (0.02 s).
class PhysicsFixture : public SceneFixture
{
protected:
    PhysicsFixture() { frameTime = 0.02; }

    PhysicsWorld& world() { return scene->Service<PhysicsWorld>(); }
    // Stays at the fixed step even when a derived fixture sets frameTime to something else.
    float dt() const { return 0.02f; }

    SceneObject& StaticBox(const std::string& name, const glm::vec3& center, const glm::vec3& size, int layer = 0,
                           const glm::quat& rot = glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
    {
        SceneObject& o = scene->CreateObject(name);
        o.layer = layer;
        o.transform.SetPositionAndRotation(center, rot);
        // No Rigidbody is added, which is what makes the box static; DynamicSphere differs by
        // adding one.
        o.AddComponent<BoxCollider>(size);
        return o;
    }
    /// A ground slab whose top face is at y = 0.
    SceneObject& Ground(float halfWidth = 50.0f) { return StaticBox("Ground", {0, -0.5f, 0}, {2 * halfWidth, 1, 2 * halfWidth}); }

    SceneObject& DynamicSphere(const std::string& name, const glm::vec3& pos, float radius, float mass = 1.0f)
    {
        SceneObject& o = scene->CreateObject(name);
        o.transform.SetPosition(pos);
        o.AddComponent<SphereCollider>(radius);
        o.AddComponent<Rigidbody>(mass);
        return o;
    }
};
