/*
 * Times whole frames of a canvas that holds a grid of buttons. The first argument sets how many
 * buttons there are, the second whether a frame is also drawn and presented or just stepped. The
 * scene is built once, ahead of the timed loop, and `allocations` is the sum over all timed
 * frames, not an average.
 */
#include <benchmark/benchmark.h>

#include "allocations.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/text.h"
#include "platform/content/resources.h"
#include "platform/content/template.h"
#include "platform/render/graphics.h"
#include "platform/runtime/frame_loop.h"

using namespace Qwyn;

namespace {

/// A frame of a grid of labelled buttons. With none, it is the baseline: an empty picture.
void CanvasFrame(benchmark::State& state) {
    SceneObject& canvas = SceneObject::Create("Canvas");
    canvas.Add<Canvas>();
    canvas.Add<GridLayout>();
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        const SceneObject& button = Resources::Require<Template>("ui/button").Instantiate(canvas);
        button.Child(0).Require<Text>().SetText(std::to_string(i));
    }
    const auto runFrame = [isDrawn = state.range(1) != 0] {
        FrameLoop::Step(1.0 / 60);
        if (!isDrawn) return;
        FrameLoop::Draw();
        Graphics::Present();
    };
    // An untimed first frame keeps the work that new objects cause out of both the time and the
    // count.
    runFrame();

    const std::size_t before = AllocationCount();
    for ([[maybe_unused]] const auto frame : state) runFrame();
    state.counters["allocations"] = static_cast<double>(AllocationCount() - before);

    Destroy(canvas);
    // The destruction takes a frame to complete, and the next benchmark shares this engine.
    runFrame();
}
BENCHMARK(CanvasFrame)
    ->ArgNames({"buttons", "drawn"})
    ->ArgsProduct({{0, 40}, {0, 1}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
