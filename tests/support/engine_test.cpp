/*
 * Runs the engine inside the test process, on a scratch copy of the assets, and advances it frame
 * by frame. The constructor sets the paths and listens to the log, Start or Boot brings the engine
 * up, the Step methods drive it, and TearDown shuts it down and judges the errors collected.
 * Assets and settings that matter at start-up must be changed between construction and Start.
 */
#include "support/engine_test.h"

#include <fmt/format.h>

#include <utility>

#include "app/modules.h"
#include "platform/content/resources.h"
#include "platform/content/template.h"
#include "platform/runtime/application.h"
#include "platform/runtime/frame_loop.h"
#include "platform/runtime/random.h"
#include "support/paths.h"

namespace Qwyn {
namespace {

constexpr double kFramesPerSecond = 60;

}  // namespace

EngineTest::EngineTest() {
    Application::Info = {.identifier = "org.example.tornadorunner",
                         .version = "1.0.0",
                         .assetsFolder = _scratch.Path() / "assets",
                         .dataFolder = _scratch.Path() / "data"};
    std::filesystem::copy(ShippedAssets(), Application::Info.assetsFolder, std::filesystem::copy_options::recursive);
    // A fixed seed gives each test the same random numbers on every run.
    Random::Seed(1);
    // Listening begins before the engine starts, so errors from start-up count too.
    EngineLog::Written.Subscribe(this, [this](Severity severity, std::string_view line) {
        _lines.emplace_back(line);
        if (severity >= Severity::Error) _errors.emplace_back(line);
    });
}

void EngineTest::TearDown() {
    // Shutting down comes first, while the log is still heard, so that errors on the way out fail
    // the test as well.
    Shutdown();
    EngineLog::Written.Unsubscribe(this);
    EXPECT_THAT(_errors, testing::IsEmpty()) << "the log holds errors that the test did not expect";
}

void EngineTest::Start() {
    // Set before the start, so that TearDown still shuts the engine down when a start called from
    // a test's body throws.
    _isRunning = true;
    Engine::Start(ModulesWithoutBoot());
}

void EngineTest::Boot() {
    _isRunning = true;
    Engine::Start(AllModules());
}

void EngineTest::Shutdown() {
    // The flag is cleared as it is read, so a test may shut down itself and TearDown then does
    // nothing.
    if (std::exchange(_isRunning, false)) Engine::Shutdown();
}

void EngineTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) FrameLoop::Step(1 / kFramesPerSecond);
}

// Rounds to whole frames: 0.51 s is 30.6 frames and becomes 31.
void EngineTest::StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds * kFramesPerSecond))); }

bool EngineTest::StepUntil(const std::function<bool()>& condition, double seconds) {
    // The condition is checked before the first step and after each one. With 10 seconds, that is
    // up to 600 steps and a last check before giving up.
    for (int frame = 0; !condition(); ++frame) {
        if (frame >= seconds * kFramesPerSecond) return false;
        Step();
    }
    return true;
}

void EngineTest::WriteAsset(std::string_view file, std::string_view text) {
    WriteFile(Application::Info.assetsFolder / file, text);
}

void EngineTest::RemoveAsset(std::string_view file) { std::filesystem::remove(Application::Info.assetsFolder / file); }

SceneObject& EngineTest::Spawn(std::string_view json, Ref<SceneObject> parent) {
    // A new name on each call, from "spawned1" on, keeps one spawn's template apart from
    // another's.
    const std::string name = fmt::format("spawned{}", ++_spawnCount);
    WriteAsset(fmt::format("templates/{}.json", name), json);
    return Resources::Require<Template>(name).Instantiate(parent);
}

SceneObject& EngineTest::Find(std::string_view name) {
    const Ref<SceneObject> object = Scenes::FindObject(name);
    if (!object) throw std::runtime_error(fmt::format("no active object is named \"{}\"", name));
    return *object;
}

// Emptying the list is what spares the test: TearDown sees just the errors logged after the last
// call.
std::vector<std::string> EngineTest::TakeErrors() { return std::exchange(_errors, {}); }

}  // namespace Qwyn
