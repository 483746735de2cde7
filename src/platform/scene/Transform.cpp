/*
 * Keeps local poses as the source of truth and works out world poses when they are read. Setters
 * store a local value and call MarkDirty, which passes down the children; world getters call
 * UpdateWorld, which climbs to the nearest clean ancestor and recomputes on the way back. World
 * setters first turn their argument into the parent's space. Re-parenting reads the old world pose
 * before the links change, then derives new local values from it.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/MathUtil.h"
#include "platform/scene/SceneObject.h"

glm::vec3 Transform::localEulerAngles() const { return EulerMath::ToEuler(localRot); }
void Transform::SetLocalEulerAngles(const glm::vec3& d)
{
    localRot = EulerMath::FromEuler(d);
    MarkDirty();
}

uint64_t Transform::NewStamp()
{
    // One counter serves all transforms, so two of them do not share a stamp. The first stamp
    // handed out is 1.
    static uint64_t last = 0;
    return ++last;
}

void Transform::MarkDirty()
{
    // A dirty transform has not been read since its last new stamp, so no copy
    // of that stamp was kept after a read: it needs no newer one.
    if (dirty) return;
    stamp = NewStamp();
    dirty = true;
    for (Transform* c : childList) c->MarkDirty();
}

void Transform::UpdateWorld() const
{
    if (!dirty) return;
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPos) * glm::mat4_cast(localRot) * glm::scale(glm::mat4(1.0f), localScl);
    if (parentT)
    {
        // The parent must be fresh before its cache is used below. A clean transform under a dirty
        // parent would also miss later marks, since MarkDirty stops at the dirty parent.
        parentT->UpdateWorld();
        worldMatrix = parentT->worldMatrix * local;
        worldRot = parentT->worldRot * localRot;
        worldScale = parentT->worldScale * localScl;
    }
    else
    {
        worldMatrix = local;
        worldRot = localRot;
        worldScale = localScl;
    }
    dirty = false;
}

glm::quat Transform::rotation() const
{
    UpdateWorld();
    return worldRot;
}

glm::vec3 Transform::lossyScale() const
{
    UpdateWorld();
    return worldScale;
}

glm::vec3 Transform::position() const
{
    UpdateWorld();
    return glm::vec3(worldMatrix[3]);
}

glm::mat4 Transform::localToWorld() const
{
    UpdateWorld();
    return worldMatrix;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const { return glm::vec3(localToWorld() * glm::vec4(local, 1.0f)); }

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const
{
    return glm::vec3(glm::inverse(localToWorld()) * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }

void Transform::SetPosition(const glm::vec3& p)
{
    // With a parent at (10, 0, 0), unrotated and scaled by 2, a world x of 14 is stored as a local
    // x of 2.
    localPos = parentT ? parentT->InverseTransformPoint(p) : p;
    MarkDirty();
}

void Transform::SetRotation(const glm::quat& q)
{
    localRot = parentT ? glm::normalize(glm::inverse(parentT->rotation()) * q) : glm::normalize(q);
    MarkDirty();
}

glm::vec3 Transform::eulerAngles() const { return EulerMath::ToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(EulerMath::FromEuler(d)); }

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q)
{
    SetPosition(p);
    SetRotation(q);
}

glm::vec3 Transform::forward() const { return rotation() * kForward; }
glm::vec3 Transform::right() const { return rotation() * kRight; }
glm::vec3 Transform::up() const { return rotation() * kUp; }

int Transform::GetSiblingIndex() const
{
    if (!parentT) return 0;
    auto it = std::find(parentT->childList.begin(), parentT->childList.end(), this);
    return static_cast<int>(it - parentT->childList.begin());
}

void Transform::SetSiblingIndex(int index)
{
    if (!parentT) return;
    auto& list = parentT->childList;
    list.erase(std::find(list.begin(), list.end(), this));
    // The clamp comes after the erase, so the index counts the remaining siblings: with four
    // children, 9 becomes 3, the end of the list.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::DetachFromParent()
{
    if (!parentT) return;
    auto& list = parentT->childList;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    parentT = nullptr;
    MarkDirty();
}

bool Transform::IsChildOf(const Transform& other) const
{
    // The walk starts at this transform, so it counts as its own child; SetParent thereby refuses
    // to make a transform its own parent.
    for (const Transform* p = this; p; p = p->parentT)
        if (p == &other) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool keepWorld)
{
    if (newParent == parentT) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    glm::vec3 ws = lossyScale();
    DetachFromParent();
    parentT = newParent;
    if (newParent) newParent->childList.push_back(this);
    // Detaching has already marked a transform that had a parent; for a former root, left clean by
    // the reads above, this call does it.
    MarkDirty();
    if (keepWorld)
    {
        SetPosition(wp);
        SetRotation(wr);
        glm::vec3 ps = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
        // Scale multiplies down the tree, so a world 6 under a parent's 2 needs a local 3. Where
        // the parent's axis is zero, the world value is stored undivided.
        localScl = glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
        MarkDirty();
    }
    object->OnParentChanged();
}

Transform* Transform::Find(const std::string& path) const
{
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (Transform* c : childList)
    {
        if (c->object->name == head)
        {
            if (slash == std::string::npos) return c;
            // A miss here does not end the search: for "a/b", a first "a" without a "b" gives way
            // to a later sibling also named "a".
            if (Transform* r = c->Find(path.substr(slash + 1))) return r;
        }
    }
    return nullptr;
}
