#pragma once

#include <cstdint>
#include <functional>

namespace Qwyn {

/// Where the systems of the engine layer plug into a frame, in the order in which they run.
enum class Phase : std::int32_t {
    Input,       ///< Devices and input actions.
    UiEvents,    ///< The UI event system. Scene loads and start hooks follow.
    Physics,     ///< In each fixed step, after `OnFixedUpdate`.
    Animation,   ///< After tasks, `OnUpdate` and routines.
    CameraRig,   ///< After `OnLateUpdate`.
    Layout,      ///< The last that changes objects before they are drawn. `OnGui` follows.
    Audio,       ///< Sources and the listener.
    DrawWorld,   ///< Only in `FrameLoop::Draw`.
    DrawCanvas,  ///< Only in `FrameLoop::Draw`.
};

/// One frame after another. The host decides when a frame runs, and presents it.
class FrameLoop {
public:
    /// Systems of one phase run in the order added, each under its own guard.
    static void Add(Phase phase, std::function<void()> system);

    /// Runs one frame that began `realSeconds` after the last. During a pause it only takes input, lays out and draws.
    static void Step(double realSeconds);

    /// Whether `Step` draws. A headless run leaves this off and calls `Draw` when it wants a picture.
    static bool IsDrawing();
    static void SetDrawing(bool drawing);
    /// Draws the objects as they are now. It changes none of them, so it may be called at any time outside itself.
    static void Draw();

private:
    static void RunFixedSteps();
};

}  // namespace Qwyn
