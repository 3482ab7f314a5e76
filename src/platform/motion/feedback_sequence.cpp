/*
 * Plays a scale punch and a chain of timed calls, both started by `Play` and advanced by
 * `OnUpdate`. An empty `_restScale` or `_nextStep` means that the respective half is idle, and
 * deactivation ends both.
 */
#include "platform/motion/feedback_sequence.h"

#include <utility>

#include "platform/content/fields.h"
#include "platform/runtime/time.h"

namespace Qwyn {

void FeedbackSequence::Step::Describe(Fields<Step>& fields) {
    fields.Add("delay", &Step::delay).Range(0, kLongestTime);
    fields.Add("calls", &Step::calls);
}

void FeedbackSequence::Describe(Fields<FeedbackSequence>& fields) {
    fields.Add("steps", &FeedbackSequence::_steps);
    fields.Add("punch", &FeedbackSequence::_punch).Range(-1, 10);
    fields.Add("punchTime", &FeedbackSequence::_punchTime).Range(0, 60);
    fields.Add("playOnStart", &FeedbackSequence::_playOnStart);
    fields.Operation("Play", &FeedbackSequence::Play);
}

void FeedbackSequence::Play() {
    if (!IsActive()) return;
    // A replay during a punch keeps the first rest scale, since the current one is already
    // swollen.
    if (_punch != 0 && !_restScale) _restScale = Pose().LocalScale();
    _nextStep = 0;
    _sincePlay = _sinceStep = 0;
}

void FeedbackSequence::OnStart() {
    if (_playOnStart) Play();
}

void FeedbackSequence::OnUpdate() {
    if (_restScale) Punch();
    if (_nextStep) RunDueSteps();
}

void FeedbackSequence::OnDeactivate() {
    _nextStep.reset();
    EndPunch();
}

void FeedbackSequence::Punch() {
    _sincePlay += Time::Delta();
    // This also catches a `_punchTime` of 0 before the division.
    if (_sincePlay >= _punchTime) return EndPunch();
    // A quick swell and a slower return.
    const float swell = std::sin(kPi * std::sqrt(_sincePlay / _punchTime));
    // The peak comes after a quarter of the time: with a `_punchTime` of 0.4 and a `_punch` of
    // 0.2, the scale is 1.2 times the rest at 0.1 seconds.
    Pose().SetLocalScale(*_restScale * (1 + _punch * swell));
}

void FeedbackSequence::EndPunch() {
    if (_restScale) Pose().SetLocalScale(*std::exchange(_restScale, {}));
}

void FeedbackSequence::RunDueSteps() {
    _sinceStep += Time::Delta();
    // Counted, because a step may play the sequence again.
    for (std::size_t left = _steps.size(); left > 0 && _nextStep; --left) {
        const Step& step = _steps[*_nextStep];
        if (_sinceStep < step.delay) return;
        // The remainder carries over: a frame of 0.25 seconds runs two steps of delay 0.1 and
        // leaves 0.05.
        _sinceStep -= step.delay;
        // Moved on before the calls, which may set `_nextStep` themselves through `Play` or
        // deactivation.
        if (++*_nextStep == _steps.size()) _nextStep.reset();
        step.calls.Raise();
    }
}

}  // namespace Qwyn
