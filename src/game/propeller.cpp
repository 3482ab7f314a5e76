/*
 * Turns one transform a little on every update, about the axis or axes that a field picks.
 */
#include "game/propeller.h"

#include "platform/content/fields.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/time.h"

using namespace Qwyn;

namespace {

constexpr float kDegreesPerUnit = 5;

}  // namespace

void DxPropeller::Describe(Fields<DxPropeller>& fields) {
    fields.Add("_speedRotate", &DxPropeller::_speedRotate).Range(0, 100);
    fields.Add("_propeller", &DxPropeller::_propeller);
    fields.Add("_typeRotate", &DxPropeller::_typeRotate);
}

// At speed 2 a frame of 0.02 s turns 0.2 degrees; Combo turns by that much on all three axes.
void DxPropeller::OnUpdate() { _propeller->Rotate(Axes() * (_speedRotate * kDegreesPerUnit * Time::SmoothDelta())); }

Vec3 DxPropeller::Axes() const {
    switch (_typeRotate) {
        case TypeRotate::XRotate: return kRight;
        case TypeRotate::YRotate: return kUp;
        case TypeRotate::ZRotate: return kForward;
        case TypeRotate::Combo: return Vec3(1);
    }
    // Reached when the stored number matches no enumerator.
    throw ArgumentOutOfRange("_typeRotate", _typeRotate);
}
