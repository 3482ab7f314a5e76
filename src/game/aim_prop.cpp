/*
 * Draws a new local goal for the target every 0.3 seconds while the routine runs, and on each
 * update turns the prop to the target and eases the target to that goal. OnUpdate does not ask
 * whether the routine runs, so the easing goes on after a stop.
 */
#include "game/aim_prop.h"

#include "game/easing.h"
#include "platform/content/fields.h"
#include "platform/runtime/random.h"

using namespace Qwyn;

namespace {

constexpr float kSpread = 0.5f;
constexpr float kDepth = 3.23f;
constexpr double kJitterTime = 0.3;

}  // namespace

void PjPistolRandom::Describe(Fields<PjPistolRandom>& fields) {
    fields.Add("target", &PjPistolRandom::target);
    fields.Operation("StartIEnumerator", &PjPistolRandom::StartIEnumerator);
    fields.Operation("StopIEnumerator", &PjPistolRandom::StopIEnumerator);
}

void PjPistolRandom::StartIEnumerator() {
    _posTarget = target->LocalPosition();
    target->Object().SetActive(true);
    StartRoutine(Jitter());
}

void PjPistolRandom::StopIEnumerator() {
    target->Object().SetActive(false);
    StopAllRoutines();
}

void PjPistolRandom::OnUpdate() {
    Pose().LookAt(target->Position());
    // At 0.02 s a frame one step covers a tenth of the gap, so the 15 steps between two draws
    // cover about 79% of it.
    target->SetLocalPosition(EaseTowards(target->LocalPosition(), _posTarget));
}

Routine PjPistolRandom::Jitter() {
    for (;;) {
        _posTarget = {Random::Range(-kSpread, kSpread), Random::Range(-kSpread, kSpread), kDepth};
        co_await Seconds(kJitterTime);
    }
}
