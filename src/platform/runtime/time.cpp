/*
 * Advances real and game time once per frame and splits game time into fixed steps. BeginFrame
 * adds the capped, scaled frame to a debt that NextFixedStep pays off step by step. It has to be
 * called until it returns false, for only then does Delta give the frame's length again.
 */
#include "platform/runtime/time.h"

#include "platform/runtime/application.h"
#include "platform/runtime/math.h"

namespace Qwyn {
namespace {

/// A stall costs the game no more time than this, which also bounds the fixed steps of one frame.
constexpr double kLongestFrame = 0.1;
constexpr double kShortestSmoothFrame = 1e-4;
constexpr float kSmoothing = 0.2f;
constexpr float kHighestScale = 100;

}  // namespace

// Negative scales and NaN both fail the comparison and become 0.
void Time::SetScale(float scale) { _scale = scale > 0 ? std::min(scale, kHighestScale) : 0; }

float Time::StepBlend() { return Clamp01(static_cast<float>(_owedToFixedSteps / kFixedStep)); }

void Time::BeginFrame(double realSeconds) {
    realSeconds = std::max(realSeconds, 0.0);
    _realNow += realSeconds;
    if (Application::IsPaused()) return;

    const double capped = std::min(realSeconds, kLongestFrame);
    ++_frameCount;
    _unscaledDelta = static_cast<float>(realSeconds);
    _delta = static_cast<float>(capped * _scale);
    _smoothDelta = Lerp(_smoothDelta, static_cast<float>(std::max(capped, kShortestSmoothFrame)), kSmoothing);
    _now += capped * _scale;
    _owedToFixedSteps += capped * _scale;
}

bool Time::NextFixedStep() {
    _inFixedStep = _owedToFixedSteps >= kFixedStep;
    if (_inFixedStep) {
        // The remainder is carried over: 0.05 s owes two steps and leaves 0.01 s, for which
        // StepBlend gives about 0.5.
        _owedToFixedSteps -= kFixedStep;
        ++_fixedStepCount;
    }
    return _inFixedStep;
}

}  // namespace Qwyn
