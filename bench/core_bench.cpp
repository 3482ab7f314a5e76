/*
 * Measures what the engine's update loop costs for ten thousand behaviours, and what creating them
 * costs. A plain loop of virtual calls over as many heap objects gives the figure to compare with.
 * The engine benchmarks build their objects with CreateBehaviours() and hand the parent to
 * Discard(), so that nothing is left for the benchmark that follows.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "allocations.h"
#include "core/test_aids.h"
#include "platform/runtime/frame_loop.h"

namespace Qwyn {
namespace {

constexpr std::int32_t kBehaviours = 10'000;
constexpr double kFrame = 1.0 / 60;

struct BareBehaviour {
    virtual ~BareBehaviour() = default;
    virtual void Update() = 0;
};

struct BareCounter final : BareBehaviour {
    void Update() override { ++counter; }

    std::int32_t counter = 0;
};

// All objects hang below one parent, so destroying that parent is enough to remove them.
SceneObject& CreateBehaviours() {
    SceneObject& parent = SceneObject::Create("Behaviours");
    for (std::int32_t i = 0; i < kBehaviours; ++i) SceneObject::Create("Behaviour", parent).Add<QwynTestUpdate>();
    return parent;
}

// Steps frames after the destruction, so that its work is done here and not in a later
// measurement.
void Discard(SceneObject& parent) {
    Destroy(parent);
    FrameLoop::Step(kFrame);
    FrameLoop::Step(kFrame);
}

/// The baseline of `UpdateLoopFrame`.
void BareVirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<BareBehaviour>> behaviours(kBehaviours);
    // Every counter is allocated by itself, so the loop follows a pointer per object rather than
    // walking one array.
    for (auto& behaviour : behaviours) behaviour = std::make_unique<BareCounter>();
    for (auto _ : state) {
        for (const auto& behaviour : behaviours) {
            // An opaque member pointer keeps the compiler from seeing that there is only one subclass.
            auto update = &BareBehaviour::Update;
            benchmark::DoNotOptimize(update);
            ((*behaviour).*update)();
        }
    }
}
BENCHMARK(BareVirtualCalls)->Unit(benchmark::kMicrosecond);

/// A whole frame, of which all but a trace is the pass over the behaviours.
void UpdateLoopFrame(benchmark::State& state) {
    QwynUpdateLoop::InstantiateSingleton(true);
    SceneObject& parent = CreateBehaviours();
    // Two frames pass untimed, so that start-up work of the new behaviours does not count.
    FrameLoop::Step(kFrame);
    FrameLoop::Step(kFrame);

    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = AllocationCount();
        FrameLoop::Step(kFrame);
        allocations += AllocationCount() - before;
    }
    // The sum is divided by the number of iterations: 30 allocations in 10 frames are shown as 3.
    state.counters["allocations"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
    Discard(parent);
}
BENCHMARK(UpdateLoopFrame)->Unit(benchmark::kMicrosecond);

void CreateTenThousandObjects(benchmark::State& state) {
    QwynUpdateLoop::InstantiateSingleton(true);
    for (auto _ : state) {
        SceneObject& parent = CreateBehaviours();
        // The clock stands still during the clean-up, so just the creation is timed, yet objects
        // do not pile up between iterations.
        state.PauseTiming();
        Discard(parent);
        state.ResumeTiming();
    }
}
BENCHMARK(CreateTenThousandObjects)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Qwyn
