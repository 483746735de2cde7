#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class SceneObject;

/// Position, rotation and scale of a scene object, and its place in the
/// hierarchy. Children are ordered; child order is meaningful to the game.
class Transform
{
public:
    explicit Transform(SceneObject& owner) : object(&owner), stamp(NewStamp()) {}

    SceneObject& gameObject() const { return *object; }

    // Local pose, relative to the parent.
    glm::vec3 localPosition() const { return localPos; }
    glm::quat localRotation() const { return localRot; }
    glm::vec3 localScale() const { return localScl; }
    void SetLocalPosition(const glm::vec3& p)
    {
        localPos = p;
        MarkDirty();
    }
    void SetLocalRotation(const glm::quat& q)
    {
        localRot = glm::normalize(q);
        MarkDirty();
    }
    void SetLocalScale(const glm::vec3& s)
    {
        localScl = s;
        MarkDirty();
    }
    /// Local Euler angles in degrees (roll, then pitch, then yaw), each in [0, 360).
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World pose.
    glm::vec3 position() const;
    glm::quat rotation() const;
    /// World scale, ignoring rotation shear (product of the local scales).
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    /// Matrix from this object's local space to world space.
    glm::mat4 localToWorld() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;

    /// A number that changes whenever the world pose may have changed (a local
    /// pose here or above, or a new parent) since it was last read. A copy kept
    /// after reading the pose tells, by comparison, whether it must be read again.
    uint64_t poseStamp() const { return stamp; }

    // Hierarchy.
    Transform* parent() const { return parentT; }
    const std::vector<Transform*>& children() const { return childList; }
    int childCount() const { return static_cast<int>(childList.size()); }
    Transform* GetChild(int index) const { return childList.at(static_cast<size_t>(index)); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    /// Re-parents; with keepWorld the world pose stays as it was.
    void SetParent(Transform* newParent, bool keepWorld = true);
    /// First child with this name, or a nested path "a/b"; nullptr if none.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform& other) const;

private:
    friend class SceneObject;
    friend class Scene;
    void DetachFromParent();
    /// The world pose is cached; a change of the local pose or the parent marks
    /// this transform and everything below it for recomputation. A clean
    /// transform always has a clean parent, so marking stops at dirty ones.
    void MarkDirty();
    void UpdateWorld() const;
    /// A stamp no transform has had yet.
    static uint64_t NewStamp();

    SceneObject* object;
    Transform* parentT = nullptr;
    std::vector<Transform*> childList;
    glm::vec3 localPos{0.0f};
    glm::quat localRot{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScl{1.0f};
    mutable glm::mat4 worldMatrix{1.0f};
    mutable glm::quat worldRot{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale{1.0f};
    mutable bool dirty = true;
    uint64_t stamp = 0;
};
