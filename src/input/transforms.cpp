/*
 * Turns objects a little each frame, by a speed in degrees a second times the smoothed frame time.
 */
#include "input/transforms.h"

#include "platform/content/fields.h"
#include "platform/runtime/time.h"

namespace Qwyn {

void QwynMoveByOrbit::Describe(Fields<QwynMoveByOrbit>& fields) {
    fields.Add("target", &QwynMoveByOrbit::target);
    fields.Add("speedMod", &QwynMoveByOrbit::speedMod);
}

void QwynMoveByOrbit::OnStart() { Pose().LookAt(target->Position()); }

// At speed 10, a frame of 0.02 seconds turns it by 0.2 degrees.
void QwynMoveByOrbit::OnUpdate() { Pose().RotateAround(target->Position(), kUp, speedMod * Time::SmoothDelta()); }

void QwynTransformRotate::Describe(Fields<QwynTransformRotate>& fields) {
    fields.Add("eulerAnglesSpeed", &QwynTransformRotate::eulerAnglesSpeed);
}

void QwynTransformRotate::OnUpdate() {
    const Vec3 position = Pose().Position();
    const Vec3 degrees = eulerAnglesSpeed * Time::SmoothDelta();
    // The pivot is the object's own position, so it does not travel. Swapping these turns would
    // change the resulting orientation.
    Pose().RotateAround(position, kRight, degrees.x);
    Pose().RotateAround(position, kUp, degrees.y);
    Pose().RotateAround(position, kForward, degrees.z);
}

}  // namespace Qwyn
