#pragma once
#include <btBulletCollisionCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

/// Conversions between the engine's GLM types and the physics library's.
inline btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const glm::vec3& p, const glm::quat& q) { return btTransform(ToBt(q), ToBt(p)); }

/// What a library object's user pointer holds (its user index says which).
inline constexpr int kOwnerCollider = 1;   ///< a Collider with an object of its own
inline constexpr int kOwnerRigidbody = 2;  ///< a Rigidbody; compound child i is parts()[i]
