#include "platform/scene/Transform.h"

#include <algorithm>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/MathUtil.h"
#include "platform/scene/SceneObject.h"

glm::vec3 Transform::localEulerAngles() const { return EulerMath::ToEuler(localRot); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { localRot = EulerMath::FromEuler(d); }

glm::quat Transform::rotation() const
{
    glm::quat q = localRot;
    for (const Transform* p = parentT; p; p = p->parentT) q = p->localRot * q;
    return q;
}

glm::vec3 Transform::lossyScale() const
{
    glm::vec3 s = localScl;
    for (const Transform* p = parentT; p; p = p->parentT) s *= p->localScl;
    return s;
}

glm::vec3 Transform::position() const
{
    glm::vec3 p = localPos;
    for (const Transform* t = parentT; t; t = t->parentT) p = t->localPos + t->localRot * (t->localScl * p);
    return p;
}

glm::mat4 Transform::localToWorld() const
{
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPos) * glm::mat4_cast(localRot) * glm::scale(glm::mat4(1.0f), localScl);
    return parentT ? parentT->localToWorld() * m : m;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const { return glm::vec3(localToWorld() * glm::vec4(local, 1.0f)); }

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const
{
    return glm::vec3(glm::inverse(localToWorld()) * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }

void Transform::SetPosition(const glm::vec3& p)
{
    if (!parentT)
    {
        localPos = p;
        return;
    }
    localPos = parentT->InverseTransformPoint(p);
}

void Transform::SetRotation(const glm::quat& q)
{
    localRot = parentT ? glm::normalize(glm::inverse(parentT->rotation()) * q) : glm::normalize(q);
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
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::DetachFromParent()
{
    if (!parentT) return;
    auto& list = parentT->childList;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    parentT = nullptr;
}

bool Transform::IsChildOf(const Transform& other) const
{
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
    if (keepWorld)
    {
        SetPosition(wp);
        SetRotation(wr);
        glm::vec3 ps = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
        localScl = glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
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
            if (Transform* r = c->Find(path.substr(slash + 1))) return r;
        }
    }
    return nullptr;
}
