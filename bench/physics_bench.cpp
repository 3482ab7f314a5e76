#include <benchmark/benchmark.h>

#include "platform/motion/spline.h"
#include "platform/motion/track.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/track_collider.h"
#include "platform/runtime/frame_loop.h"
#include "platform/runtime/random.h"
#include "platform/runtime/time.h"

using namespace Qwyn;

namespace {

SceneObject& MakeTrack() {
    SceneObject& track = SceneObject::Create("Track");
    track.Add<Spline>().SetPoints({{0, 0, 0}, {0, 0, 50}, {20, 3, 100}, {-10, 0, 170}, {0, 0, 250}});
    track.Add<Track>();
    track.Add<TrackCollider>();
    return track;
}

/// Measuring a curve of 250 units, extruding its ribbon, and the frame that destroys it again.
void TrackSetUp(benchmark::State& state) {
    for ([[maybe_unused]] const auto round : state) {
        Destroy(MakeTrack());
        FrameLoop::Step(Time::kFixedStep);
    }
}
BENCHMARK(TrackSetUp)->Unit(benchmark::kMillisecond);

/// One fixed step of the two seconds in which a cloud of boxes bursts apart and lands on the track.
void BurstStep(benchmark::State& state) {
    SceneObject& track = MakeTrack();
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        SceneObject& box = SceneObject::Create("Box", track);
        box.Pose().SetLocal(
            {{Random::Range(-1, 1), Random::Range(0.5f, 2), Random::Range(19, 21)}, {}, {0.3f, 0.1f, 0.2f}});
        box.Add<RigidBody>().AddImpulse({Random::Range(-1, 1), 3, Random::Range(-1, 1)});
        box.Add<BoxCollider>();
    }
    for ([[maybe_unused]] const auto step : state) FrameLoop::Step(Time::kFixedStep);
    Destroy(track);
    FrameLoop::Step(Time::kFixedStep);
}
BENCHMARK(BurstStep)->ArgName("bodies")->Arg(200)->Arg(2000)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace
