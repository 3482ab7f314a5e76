/*
 * Takes a script's commands one at a time and turns them into device reports, frames, printed
 * lines and saved pictures. Input commands end in `Report`, which queues one report and then runs
 * a frame, so that the game sees each change by itself. Helpers fail by throwing, and `Play` puts
 * the command's place in front of the message. The loops that run frames stop once the frame
 * source is over, so a quit cuts a wait short without making it an error.
 */
#include "platform/host/script_runner.h"

#include <fmt/format.h>

#include "platform/canvas/canvas.h"
#include "platform/canvas/event_system.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/text.h"
#include "platform/host/clock.h"
#include "platform/host/console.h"
#include "platform/input/devices.h"
#include "platform/render/graphics.h"
#include "platform/render/texture.h"
#include "platform/runtime/application.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/time.h"

namespace Qwyn {
namespace {

using Word = ScriptCommand::Word;

// In seconds, of game time or, for frames in which that stands still, of real time.
constexpr double kLongestUntil = 120;
// After this many frames `Tap` presses even if the object is still covered.
constexpr int kMostCoveredFrames = 30;
constexpr int kHeadlessPatienceMs = 100;

// Throws instead of giving null. Callers use the reference at once and look the object up again
// after a frame, since a frame may destroy or replace it.
SceneObject& Require(const std::string& name) {
    const Ref<SceneObject> object = Scenes::FindObject(name);
    if (!object) throw std::runtime_error(fmt::format("no active object is named \"{}\"", name));
    return *object;
}

// In pixels, as `Point` expects. An object that has no canvas above it has no such place, and is
// an error.
Vec2 CentreOf(const SceneObject& object) {
    if (!object.GetInParents<Canvas>()) {
        throw std::runtime_error(fmt::format("\"{}\" is not on a canvas", object.Name()));
    }
    return RectTransform::OnScreen(object).Center();
}

// Casts a ray at the object's centre and compares scenes. With no event system, or nothing hit,
// the object counts as uncovered, and so it does when something of its own scene lies in front.
bool IsCoveredByOtherScene(const SceneObject& object) {
    const Ref<EventSystem> events = EventSystem::Current();
    const Ref<SceneObject> front = events ? events->Raycast(CentreOf(object)) : nullptr;
    return front && front->OwningScene() != object.OwningScene();
}

/// The object's own text, or else the first that shows below it, such as a button's label.
void PrintText(const std::string& name) {
    Ref<Text> text;
    // The walk goes on after a find, so the test of `text` is what keeps the first one.
    Require(name).ForEachInTree([&text](SceneObject& object) {
        if (!text && object.ActiveInHierarchy()) text = object.Get<Text>();
    });
    if (!text) throw std::runtime_error(fmt::format("\"{}\" has no text", name));
    Console::Print(fmt::format("{}={}", name, text->Value()));
}

void PrintTree() {
    Scenes::ForEachObject([](SceneObject& object) {
        std::string indent;
        // Two spaces for each ancestor: an object with a parent and a grandparent is indented by
        // four.
        for (Ref<SceneObject> above = object.Parent(); above; above = above->Parent()) indent += "  ";
        Console::Print(indent + object.Name());
    });
}

void AdvanceClock(double hours) {
    // Hours may be fractions, so 1.5 advances the clock by 5400 s. Rounding takes the nearest
    // `TimeSpan` step, where a plain cast would cut the rest off.
    Clock::Advance(std::chrono::round<TimeSpan>(std::chrono::duration<double, std::chrono::hours::period>(hours)));
}

}  // namespace

ScriptRunner::ScriptRunner(FrameSource& frames, std::filesystem::path pictureFolder)
    : _frames(frames), _pictureFolder(std::move(pictureFolder)) {}

void ScriptRunner::Play(Script& script) {
    // A window plays on while it waits for the next line. A headless run stands still, so that it can be repeated.
    const bool isHeadless = Application::Info.isHeadless;
    while (!_frames.IsOver() && !script.HasEnded()) {
        // With a window the script is only polled, so that frames keep coming. A headless run
        // blocks for up to 100 ms, then goes round the loop to see whether it is over.
        const std::optional<ScriptCommand> command = script.Next(isHeadless ? kHeadlessPatienceMs : 0);
        if (!command) {
            // `Next` may just have found the end, so this is asked again; otherwise one more frame
            // would run after the last command.
            if (!isHeadless && !script.HasEnded()) _frames.NextFrame();
            continue;
        }
        try {
            Execute(*command);
        } catch (const std::exception& error) {
            throw ScriptError(fmt::format("{}: {}", command->place, error.what()));
        }
    }
}

void ScriptRunner::Execute(const ScriptCommand& command) {
    // Fractions become pixels at the size `Screen` has now: (0.5, 0.25) on 1920 by 1080 is (960,
    // 270). Only `down` and `move` use it.
    const Vec2 position = command.point * Vec2(Screen::Width, Screen::Height);
    switch (command.word) {
        case Word::wait: return Wait(command.frames);
        case Word::until: return WaitFor(command.name);
        case Word::tap: return Tap(command.name);
        case Word::down: return Point(TouchPhase::Began, position);
        case Word::move: return Point(TouchPhase::Moved, position);
        // Releases where the pointer was last put, by a press, a move or a tap.
        case Word::up: return Point(TouchPhase::Ended, _pointer);
        // Press and release are separate reports, so a key takes two frames and is held during the
        // first.
        case Word::key: Report(KeyReport{command.key, true}); return Report(KeyReport{command.key, false});
        case Word::pause: return Application::SetPaused(true);
        case Word::resume: return Application::SetPaused(false);
        case Word::clock: return AdvanceClock(command.hours);
        case Word::text: return PrintText(command.name);
        case Word::tree: return PrintTree();
        case Word::shot: return SavePicture(command.name);
    }
}

// Runs no frame for a count of zero or less, and returns early when the run is over.
void ScriptRunner::Wait(std::int32_t frames) {
    for (; frames > 0 && !_frames.IsOver(); --frames) _frames.NextFrame();
}

void ScriptRunner::WaitFor(const std::string& name) {
    // An object that is already there costs no frame. When the run ends first, this returns
    // without an error.
    for (double waited = 0; !_frames.IsOver() && !Scenes::FindObject(name);) {
        if (waited >= kLongestUntil) {
            throw std::runtime_error(fmt::format("\"{}\" has not appeared within {} s", name, kLongestUntil));
        }
        // Both clocks are read before the frame, so that `waited` grows by that frame alone.
        const double gameTime = Time::Now();
        const double realTime = Time::RealNow();
        _frames.NextFrame();
        // While game time stands still, real time has to end the wait.
        waited += Time::Now() > gameTime ? Time::Now() - gameTime : Time::RealNow() - realTime;
    }
}

void ScriptRunner::Tap(const std::string& name) {
    // A scene's objects are there a few frames before the loading window has gone from over them.
    for (int frame = 0; frame < kMostCoveredFrames && IsCoveredByOtherScene(Require(name)); ++frame) Wait(1);
    // Looked up afresh, as the frames above may have moved or replaced the object. Press and
    // release then share this one point, even if the object moves between them.
    const Vec2 centre = CentreOf(Require(name));
    Point(TouchPhase::Began, centre);
    Point(TouchPhase::Ended, centre);
}

void ScriptRunner::Point(TouchPhase phase, Vec2 position) {
    _pointer = position;
    const PlatformKind platform = Application::Info.platform;
    if (platform == PlatformKind::Android || platform == PlatformKind::Ios) {
        return Report(TouchReport{.phase = phase, .position = position, .pressure = 1});
    }
    MouseReport report{.position = position};
    // A move leaves `leftButton` at its default; a press sets it to true and a release to false.
    if (phase != TouchPhase::Moved) report.leftButton = phase == TouchPhase::Began;
    Report(report);
}

void ScriptRunner::Report(const DeviceReport& report) {
    // Queued before the frame runs, so that this very frame can read it.
    Devices::Queue(report);
    Wait(1);
}

void ScriptRunner::SavePicture(const std::string& file) const {
    // `file` may name subfolders, which are made below. An absolute one replaces the picture
    // folder altogether, as `/` does for paths.
    const std::filesystem::path path = std::filesystem::absolute(_pictureFolder / file);
    std::filesystem::create_directories(path.parent_path());
    Texture& picture = Graphics::CaptureFrame();
    // A frame that an end signal cut short may lack pictures, and is not the one asked for.
    if (!Application::IsEnding()) picture.SavePng(path);
    Destroy(picture);
}

}  // namespace Qwyn
