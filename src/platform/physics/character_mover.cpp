#include "platform/physics/character_mover.h"

#include <algorithm>

#include "platform/content/fields.h"
#include "platform/physics/simulation.h"

namespace Qwyn {

void CharacterMover::Describe(Fields<CharacterMover>& fields) { fields.Inherit<CapsuleCollider>(); }

void CharacterMover::Move(Vec3 motion) {
    constexpr int kMostStrides = 256;
    constexpr int kMostPushes = 3;  // The floor and two walls.
    if (!IsActive()) return;

    // A stride of half the radius cannot carry the capsule's axis through the thinnest wall.
    Volume capsule = WorldVolume();
    const Vec3 start = capsule.center;
    const int strides = std::clamp(Saturate(std::ceil(2 * glm::length(motion) / capsule.radius)), 1, kMostStrides);
    for (int stride = 0; stride < strides; ++stride) {
        capsule.center += motion / static_cast<float>(strides);
        for (int push = 0; push < kMostPushes; ++push) {
            const Vec3 wayOut = Simulation::WayOut(capsule);
            if (wayOut == Vec3()) break;
            capsule.center += wayOut;
        }
    }
    Pose().SetPosition(Pose().Position() + (capsule.center - start));
}

}  // namespace Qwyn
