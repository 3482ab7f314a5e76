/*
 * Steers the runner by queueing mouse reports. The constructor notes where the money lies along
 * the spline and to its side; each Steer then finds the runner, picks a target a little ahead and
 * places the finger to one side of an anchor that trails it. Steer is meant to be called once a
 * frame, as it carries the position and the anchor over from the last call.
 */
#include "support/pilot.h"

#include "game/level.h"
#include "game/pickup.h"
#include "platform/input/devices.h"
#include "platform/runtime/application.h"
#include "platform/runtime/time.h"

using namespace Qwyn;

namespace {

constexpr float kLookAhead = 1.2f;
constexpr float kEagerness = 0.7f;
constexpr float kFastestSwipe = 0.6f;  ///< Half screens between the finger and the anchor.

}  // namespace

Pilot::Pilot(const Level& level, const Transform& player) : _spline(*level.spline), _player(player) {
    level.Object().ForEachInTree([this](SceneObject& object) {
        const Vec3 point = object.Pose().Position();
        if (object.Get<KvMove>()) _money.push_back(MarkOf(point, _spline.Project(point)));
    });
    // WantedAside searches by halves, which needs this order.
    std::ranges::sort(_money, {}, &Mark::along);
    _along = _spline.Project(player.Position());
}

void Pilot::Steer() {
    // The last position is the guess for the projection, so the search starts near the runner.
    const Mark runner = MarkOf(_player.Position(), _along);
    _along = runner.along;
    const float miss = WantedAside(_along + kLookAhead) - runner.aside;
    // A miss of 0.5 gives 0.35, while a miss of 1 gives 0.7 and is cut to 0.6. Until the button is
    // down the axis is 0, so the first call presses without dragging.
    const float axis =
        Devices::State().mouse.leftButton ? std::clamp(miss * kEagerness, -kFastestSwipe, kFastestSwipe) : 0;
    const float finger = std::clamp(_anchor + axis, -1.0f, 1.0f);
    // At 1/60 s the anchor closes 1/30 of the gap: 0.02 of a gap of 0.6.
    _anchor = Lerp(_anchor, finger, 2 * Time::SmoothDelta());
    // Maps the finger's -1 to 1 onto the screen's width, with 0 in the middle.
    Devices::Queue(
        MouseReport{.position = Vec2((1 + finger) * Screen::Width / 2, Screen::Height / 4), .leftButton = true});
}

void Pilot::LetGo() { Devices::Queue(MouseReport{.leftButton = false}); }

Pilot::Mark Pilot::MarkOf(Vec3 point, float guess) const {
    const float along = _spline.Project(point, guess);
    const CurveSample sample = _spline.SampleAt(along);
    // The side is signed: positive to the right of the track.
    return {along, glm::dot(point - sample.location, sample.rotation * kRight)};
}

float Pilot::WantedAside(float along) const {
    const auto next = std::ranges::lower_bound(_money, along, {}, &Mark::along);
    // Past the last money, head for the middle of the track.
    if (next == _money.end()) return 0;
    // Of two columns side by side, aim between them.
    const auto beside = next + 1 != _money.end() && next[1].along - next->along < 0.1f ? next + 1 : next;
    // Columns at -0.5 and 1.5 give 0.5; a single one is averaged with itself.
    return (next->aside + beside->aside) / 2;
}
