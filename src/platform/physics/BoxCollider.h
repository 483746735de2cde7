#pragma once
#include "platform/physics/Collider.h"

/// A box collider: `size` (full edge lengths) around `center`, in local units.
class BoxCollider : public Collider
{
public:
    explicit BoxCollider(const glm::vec3& size = glm::vec3(1.0f), const glm::vec3& center = glm::vec3(0.0f));

    glm::vec3 size() const { return boxSize; }
    /// Full edge lengths in the object's local units.
    void SetSize(const glm::vec3& s);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;

private:
    glm::vec3 boxSize;
};
