/*
 * Poses a transform from a curve sample, and in edit mode keeps an object at a set fraction of a
 * curve.
 */
#include "game/spline_placement.h"

#include "platform/content/fields.h"

using namespace Qwyn;

void PlaceAt(Transform& target, const CurveSample& sample, Vec3 offset, Vec3 eulerDegrees) {
    target.SetLocalPosition(sample.location + LookRotation(sample.tangent, sample.up) * offset);
    // Multiplied on the right, the extra turn is made about the sample's own axes.
    target.SetLocalRotation(sample.rotation * Euler(eulerDegrees));
}

void SplineObjectPlacement::Describe(Fields<SplineObjectPlacement>& fields) {
    fields.Add("_spline", &SplineObjectPlacement::_spline);
    fields.Add("_value", &SplineObjectPlacement::_value).Range(0, 1);
    fields.Add("_offsetRot", &SplineObjectPlacement::_offsetRot);
    fields.Add("_offsetPos", &SplineObjectPlacement::_offsetPos);
}

void SplineObjectPlacement::OnEditFrame() {
    if (!_spline) return;
    // PlaceAt writes a local pose, so an object without a parent goes under the curve's.
    if (!Object().Parent()) Object().SetParent(_spline->Object());
    // A value of 0.25 on a curve 40 long samples it at 10.
    PlaceAt(Pose(), _spline->SampleAt(Lerp(0.0f, _spline->Length(), _value)), _offsetPos, _offsetRot);
}
