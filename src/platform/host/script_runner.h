#pragma once

#include <filesystem>
#include <string>

#include "platform/host/script.h"

namespace Qwyn {

/// What runs the frames that a script waits for.
class FrameSource {
public:
    /// Whether something has asked to quit.
    virtual bool IsOver() const = 0;
    virtual void NextFrame() = 0;

protected:
    ~FrameSource() = default;
};

/// Plays a script through the real devices. Each press, move and release takes one frame. The pointer is a finger on
/// a phone, and the mouse elsewhere.
class ScriptRunner {
public:
    ScriptRunner(FrameSource& frames, std::filesystem::path pictureFolder);

    /// Returns at the script's end, or when the run is over. The first command that fails is a `ScriptError`.
    void Play(Script& script);

private:
    void Execute(const ScriptCommand& command);
    void Wait(std::int32_t frames);
    void WaitFor(const std::string& name);
    void Tap(const std::string& name);
    /// `position` is in pixels.
    void Point(TouchPhase phase, Vec2 position);
    void Report(const DeviceReport& report);
    void SavePicture(const std::string& file) const;

    FrameSource& _frames;
    std::filesystem::path _pictureFolder;
    Vec2 _pointer;
};

}  // namespace Qwyn
