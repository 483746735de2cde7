#pragma once
#include "platform/physics/Collider.h"

/// A sphere collider of `radius` around `center`; the largest axis of the
/// object's scale scales the radius.
class SphereCollider : public Collider
{
public:
    explicit SphereCollider(float radius = 0.5f, const glm::vec3& center = glm::vec3(0.0f));

    float radius() const { return sphereRadius; }
    /// Radius in the object's local units.
    void SetRadius(float r);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;

private:
    float sphereRadius;
};
