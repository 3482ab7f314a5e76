#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>

#include "platform/physics/volume.h"

// The meeting point with the library, for this folder's .cpp files alone.
namespace Qwyn {

inline btVector3 ToBullet(Vec3 vector) { return {vector.x, vector.y, vector.z}; }
inline btTransform ToBullet(Vec3 position, Quat rotation) {
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBullet(position));
}
inline Vec3 FromBullet(const btVector3& vector) { return {vector.x(), vector.y(), vector.z()}; }
inline Quat FromBullet(const btQuaternion& rotation) {
    return {rotation.w(), rotation.x(), rotation.y(), rotation.z()};
}

/// The volume's shape about its own centre.
std::unique_ptr<btConvexShape> MakeShape(const Volume& volume);

}  // namespace Qwyn
