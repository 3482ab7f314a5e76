/*
 * Times frames of the real game at its busiest level, with and without drawing, and the frame that
 * reloads a level. RunningFrame() opens the game, swaps the level's own money for a chosen number
 * of notes, lets the run settle and then times one frame per iteration. The iterations advance one
 * and the same run, so their number also decides how far it gets. `OpenGame` unloads the scene at
 * the end of each benchmark.
 */
#include <benchmark/benchmark.h>

#include "allocations.h"
#include "game/level.h"
#include "game/pickup.h"
#include "game/tornado.h"
#include "open_game.h"
#include "platform/content/resources.h"
#include "platform/render/graphics.h"

using namespace Qwyn;

namespace {

/// Two fifths of the pickups orbit the runner. The others, and the level's own traps, lie where it meets none.
void RunningFrame(benchmark::State& state, bool isDrawn) {
    const OpenGame game;
    const Level& level = *Scenes::FindComponent<Level>();
    // With the level's own money gone, the argument alone sets the number of pickups.
    Destroy(*level.Object().FindChild("Money"));
    level.Object().FindChild("Traps")->Pose().SetPosition({0, 0, -400});
    OpenGame::Manager().StartGame();

    KvTornado& tornado = *Scenes::FindComponent<KvTornado>();
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        SceneObject& note = Resources::Require<Template>("money/note").Instantiate(level.Object());
        // Of five notes in a row the first two orbit: with 500 notes, 200 orbit and 300 lie at x =
        // 40, spread over z from 0 to 299.
        const bool orbits = i % 5 < 2;
        note.Pose().SetPosition(orbits ? tornado.Pose().Position() : Vec3(40, 0, static_cast<float>(i % 300)));
        if (orbits) tornado.AddMoney(note.Require<KvMove>());
    }
    const auto frame = [isDrawn] {
        Step();
        if (!isDrawn) return;
        FrameLoop::Draw();
        Graphics::Present();
    };
    // Four seconds of game time at 60 steps a second pass before anything is measured.
    for (int i = 0; i < 240; ++i) frame();

    const std::size_t before = AllocationCount();
    for ([[maybe_unused]] const auto iteration : state) frame();
    state.counters["allocations"] = static_cast<double>(AllocationCount() - before);
}

void FrameWithoutDrawing(benchmark::State& state) { RunningFrame(state, false); }
// The count is fixed because the run moves on with every frame: 1500 steps are 25 seconds of play.
BENCHMARK(FrameWithoutDrawing)
    ->ArgName("pickups")
    ->Arg(500)
    ->Arg(5000)
    ->Iterations(1500)
    ->Unit(benchmark::kMillisecond);

/// Offscreen, at the highest quality.
void FrameWithDrawing(benchmark::State& state) { RunningFrame(state, true); }
BENCHMARK(FrameWithDrawing)
    ->ArgName("pickups")
    ->Arg(500)
    ->Iterations(300)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

/// The whole frame in which the longest level replaces another like it.
void NextLevel(benchmark::State& state) {
    const OpenGame game;
    // This reference is used again after each restart, so the manager has to outlive the level it
    // replaces.
    PjGameManager& manager = OpenGame::Manager();
    for ([[maybe_unused]] const auto load : state) {
        manager.RestartLevel();
        Step();
    }
}
BENCHMARK(NextLevel)->Unit(benchmark::kMillisecond);

}  // namespace
