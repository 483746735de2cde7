#pragma once
#include "platform/physics/Collider.h"

/// A capsule collider along the object's Y axis: `radius`, total `height`
/// (tip to tip, at least 2 × radius) around `center`. The larger of the X
/// and Z scales scales the radius, the Y scale the height.
class CapsuleCollider : public Collider
{
public:
    explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, const glm::vec3& center = glm::vec3(0.0f));

    float radius() const { return capsuleRadius; }
    float height() const { return capsuleHeight; }
    /// Radius in local units.
    void SetRadius(float r);
    /// Total height in local units, tip to tip.
    void SetHeight(float h);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;

private:
    float capsuleRadius;
    float capsuleHeight;
};
