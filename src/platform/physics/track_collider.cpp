#include "platform/physics/track_collider.h"

#include <algorithm>

#include "platform/content/fields.h"
#include "platform/motion/track.h"
#include "platform/physics/simulation.h"

namespace Qwyn {
namespace {

constexpr float kSlabLength = 1.5f;
constexpr float kLeastThickness = 0.6f;  ///< More than a body falls in a step.

/// A row of boxes: unlike triangles they have an inside, so nothing that lands hard slips through.
std::vector<Volume> SlabsOf(const Track& track) {
    const Placement& space = track.Pose().World();
    const float length = track.Length();
    const float thickness = std::max(track.Thickness(), kLeastThickness);
    const int count = Saturate(std::ceil(length / kSlabLength));
    const float step = length / static_cast<float>(count);

    std::vector<Volume> slabs;
    for (int i = 0; i < count; ++i) {
        const float middle = (static_cast<float>(i) + 0.5f) * step;
        const CurveSample sample = track.SampleAt(middle);
        // They overlap, to leave no gap on the outside of a bend.
        const float reach = i == 0 || i == count - 1 ? step / 2 : step * 0.75f;
        const auto scaled = [&](Vec3 axis) { return space.rotation * (space.scale * (sample.rotation * axis)); };
        const Vec3 scale{glm::length(scaled(kRight)), glm::length(scaled(kUp)), glm::length(scaled(kForward))};
        slabs.push_back({space.Apply(sample.location - sample.up * (thickness / 2)),
                         LookRotation(scaled(kForward), scaled(kUp)),
                         Vec3(track.OuterWidth() / 2, thickness / 2, reach) * scale});
    }
    return slabs;
}

}  // namespace

void TrackCollider::Describe(Fields<TrackCollider>& fields) { fields.NeedsOnObject({Holding<Track>()}); }

TrackCollider::TrackCollider() = default;

TrackCollider::~TrackCollider() = default;

void TrackCollider::OnActivate() {
    const Ref<Track> track = Object().Require<Track>();
    _obstacle = std::make_unique<Obstacle>(Pose(), [track] { return SlabsOf(*track); });
}

void TrackCollider::OnDeactivate() { _obstacle.reset(); }

}  // namespace Qwyn
