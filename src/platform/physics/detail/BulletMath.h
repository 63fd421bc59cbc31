#pragma once
// Conversions between our math types and Bullet's. Both use the same quaternion and cross
// product formulas, so no handedness change is needed.
#include <btBulletCollisionCommon.h>

#include "platform/math/Math.h"

namespace sg {

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline btTransform ToBt(const Quaternion& rotation, const Vector3& origin) {
    return btTransform(ToBt(rotation), ToBt(origin));
}
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }

}  // namespace sg
