#pragma once

#include "platform/motion/spline.h"
#include "platform/runtime/component.h"

/// Gives a child of a curve's object the pose of a sample, moved and turned within the sample's own axes.
void PlaceAt(Qwyn::Transform& target, const Qwyn::CurveSample& sample, Qwyn::Vec3 offset, Qwyn::Vec3 eulerDegrees = {});

/// Snaps its object onto a track in the edit-mode frame, so that a level can place things by fraction of its length.
/// It never runs in play.
class SplineObjectPlacement : public Qwyn::Component {
public:
    static void Describe(Qwyn::Fields<SplineObjectPlacement>& fields);

private:
    void OnCreate() override { SetEnabled(false); }
    void OnEditFrame() override;

    Qwyn::Ref<Qwyn::Spline> _spline;
    float _value = 0;
    Qwyn::Vec3 _offsetRot;
    Qwyn::Vec3 _offsetPos;
};
