#pragma once

#include <cstdint>

namespace Qwyn {

/// The frame loop's clocks, in seconds. Game time is scaled and stands still during a pause; real time does neither.
class Time {
public:
    static constexpr float kFixedStep = 0.02f;

    /// Game time of this frame; inside a fixed step, the length of the step.
    static float Delta() { return _inFixedStep ? kFixedStep : _delta; }
    /// `Delta` averaged over the last few frames. Positive from the first frame on, unless the scale is 0.
    static float SmoothDelta() { return _smoothDelta * _scale; }
    static float UnscaledDelta() { return _unscaledDelta; }
    static double Now() { return _now; }
    /// Real time from start-up to the beginning of this frame.
    static double RealNow() { return _realNow; }
    static std::int64_t FrameCount() { return _frameCount; }

    static void SetScale(float scale);

    static bool InFixedStep() { return _inFixedStep; }
    static std::int64_t FixedStepCount() { return _fixedStepCount; }
    /// How far this frame lies between the last two fixed steps, 0 to 1.
    static float StepBlend();

private:
    friend class FrameLoop;

    static void BeginFrame(double realSeconds);
    /// Enters the next fixed step that this frame owes; false when there is none left.
    static bool NextFixedStep();

    static inline float _delta = 1.0f / 60;
    static inline float _smoothDelta = 1.0f / 60;
    static inline float _unscaledDelta = 1.0f / 60;
    static inline float _scale = 1;
    static inline double _now = 0;
    static inline double _realNow = 0;
    static inline double _owedToFixedSteps = 0;
    static inline std::int64_t _frameCount = 0;
    static inline std::int64_t _fixedStepCount = 0;
    static inline bool _inFixedStep = false;
};

}  // namespace Qwyn
