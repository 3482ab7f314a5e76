/*
 * Measures distance and overlap between rounded boxes, and turns them into Bullet shapes.
 * `Overlaps` tries two cheap tests built on `DistanceTo` before it asks Bullet for the gap between
 * the boxes.
 */
#include "platform/physics/volume.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "platform/physics/bullet.h"

namespace Qwyn {

float Volume::DistanceTo(Vec3 point) const {
    // Works in the box's own axes. With half size 1 and radius 0.5, a point 3 along x is 2 beyond
    // the box, so the distance is 1.5.
    const Vec3 beyond = glm::abs(glm::conjugate(rotation) * (point - center)) - halfSize;
    return std::max(glm::length(glm::max(beyond, 0.0f)) - radius, 0.0f);
}

bool Volume::Overlaps(const Volume& other) const {
    // Nearly every pair is settled by where the other's centre lies.
    const float distance = DistanceTo(other.center);
    if (distance <= other.radius) return true;
    // The other volume cannot extend past its reach. Written as a negation, this also rejects NaN.
    if (!(distance <= other.Reach())) return false;

    btBoxShape mine(ToBullet(halfSize));
    btBoxShape theirs(ToBullet(other.halfSize));
    mine.setMargin(0);
    theirs.setMargin(0);
    btGjkEpaSolver2::sResults gap;
    const bool areApart = btGjkEpaSolver2::Distance(&mine, ToBullet({}, rotation), &theirs,
                                                    ToBullet(other.center - center, other.rotation), {1, 0, 0}, gap);
    // The shapes are bare boxes, so both radii are added here. Boxes that themselves intersect
    // have no gap to compare.
    return !areApart || gap.distance <= radius + other.radius;
}

std::unique_ptr<btConvexShape> MakeShape(const Volume& volume) {
    constexpr float kLeastHalfSize = 0.005f;
    // Bullet's capsule height runs between the centres of its end spheres and leaves out the
    // radius.
    if (volume.radius > 0) return std::make_unique<btCapsuleShape>(volume.radius, 2 * volume.halfSize.y);
    return std::make_unique<btBoxShape>(ToBullet(glm::max(volume.halfSize, kLeastHalfSize)));
}

}  // namespace Qwyn
