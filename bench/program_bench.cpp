#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>

#include "game/level.h"
#include "open_game.h"
#include "platform/input/devices.h"
#include "platform/runtime/application.h"
#include "support/game_run.h"
#include "support/pilot.h"

using namespace Qwyn;

namespace {

/// What to run in: the baseline is an empty scene, in which a window only clears and presents.
enum Subject { kEmptyScene, kGame };

constexpr std::string_view kEndMark = "[Qwyn] GameCore";

/// A script that plays the busiest level well, through to its win screen.
std::string RecordGoodRun() {
    const OpenGame game;
    Pilot pilot(*Scenes::FindComponent<Level>(), Scenes::FindObject("Player")->Pose());
    std::string script = "until Lobby\nwait 20\ndown 0.5 0.25\n";
    for (OpenGame::Manager().StartGame(); OpenGame::Manager().StateGame() == GameState::Game;) {
        pilot.Steer();
        Step();
        script += fmt::format("move {} 0.25\n", Devices::State().mouse.position.x / static_cast<float>(Screen::Width));
    }
    pilot.LetGo();
    return script + "up\nuntil NextLevelButton\n";
}

/// Runs the real executable, and reports its `--stats` and its peak memory. The time is from its start to the script's
/// end.
void Measure(benchmark::State& state, const GameRun& game, std::string_view script, const VirtualDisplay* display) {
    GameRun::Options options{"--script", "-", "--stats"};
    if (!display) options.emplace_back("--headless");
    if (state.range(0) == kEmptyScene) options.insert(options.end(), {"--scene", "PjGameLoaderScene"});

    for ([[maybe_unused]] const auto run : state) {
        const auto began = std::chrono::steady_clock::now();
        Process process = game.Start(options, display);
        process.Send(fmt::format("{}tree\n", script));
        if (!process.AwaitOutput(kEndMark)) return state.SkipWithError(process.Log().c_str());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
        state.counters["peak_mb"] = process.PeakMemory();

        const std::string output = process.Finish().output;
        for (const std::string figure : {"first_frame_ms", "work_p50_ms", "work_p99_ms"}) {
            state.counters[figure] = std::stod(output.substr(output.rfind(figure) + figure.size() + 1));
        }
    }
}

/// To the lobby, or for the baseline to the first frame.
void StartInAWindow(benchmark::State& state) {
    const VirtualDisplay display;
    const GameRun game;
    game.PlayInWindow(display, "until Lobby");  // Warms the caches of the disk and of the driver.
    Measure(state, game, state.range(0) == kGame ? "until Lobby\n" : "wait 1\n", &display);
}

void PlayBusiestLevel(benchmark::State& state, const VirtualDisplay* display) {
    GameRun game;
    const auto levels = game.OwnAssets() / "levels";
    WriteFile(levels / "01.json", ReadFile(levels / fmt::format("{:02}.json", kBusiestLevel)));
    Measure(state, game, state.range(0) == kGame ? RecordGoodRun() : "wait 600\n", display);
}

void BusiestLevelHeadless(benchmark::State& state) { PlayBusiestLevel(state, nullptr); }

void BusiestLevelInAWindow(benchmark::State& state) {
    const VirtualDisplay display;
    PlayBusiestLevel(state, &display);
}

void BesideItsBaseline(benchmark::internal::Benchmark* run) {
    run->ArgName("game")->Arg(kEmptyScene)->Arg(kGame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(StartInAWindow)->Apply(BesideItsBaseline);
BENCHMARK(BusiestLevelHeadless)->Apply(BesideItsBaseline);
BENCHMARK(BusiestLevelInAWindow)->Apply(BesideItsBaseline);

}  // namespace
