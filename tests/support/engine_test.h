#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/log.h"
#include "platform/runtime/scene.h"
#include "support/scratch_folder.h"

namespace Qwyn {

/// A test on the real engine layer, headless, with its own data folder and its own copy of the shipped assets.
/// Every test runs in a process of its own, so static state starts fresh.
///
/// Change `Application::Info` or the assets first, then call `Start` or `Boot`. An error in the log that the test has
/// not taken with `TakeErrors` fails it.
class EngineTest : public testing::Test {
protected:
    EngineTest();
    void TearDown() override;

    /// Starts the engine layer alone. Every class is known to content, but no start-up hook above the layer runs.
    void Start();
    /// Starts every module, as the executable does.
    void Boot();
    /// Quits in order. The end of the test does so too.
    void Shutdown();

    /// Frames of 1/60 s.
    static void Step(int frames = 1);
    static void StepSeconds(double seconds);
    /// Steps until the condition holds; false when it has not after that much time.
    static bool StepUntil(const std::function<bool()>& condition, double seconds = 10);

    /// `file` lies below the assets folder: "settings/QwynGameSettings.json".
    static void WriteAsset(std::string_view file, std::string_view text);
    static void RemoveAsset(std::string_view file);
    /// Instantiates a template that is given as text.
    SceneObject& Spawn(std::string_view json, Ref<SceneObject> parent = {});

    /// The object of that name that is active in the hierarchy; throws when there is none.
    static SceneObject& Find(std::string_view name);

    /// Every line so far, of any severity.
    const std::vector<std::string>& LogLines() const { return _lines; }
    /// The errors and exceptions since the last call.
    std::vector<std::string> TakeErrors();

private:
    ScratchFolder _scratch;
    std::vector<std::string> _lines;
    std::vector<std::string> _errors;
    int _spawnCount = 0;
    bool _isRunning = false;
};

/// An `EngineTest` whose engine layer has already started.
class StartedEngineTest : public EngineTest {
protected:
    StartedEngineTest() { Start(); }
};

}  // namespace Qwyn
