#pragma once

#include <vector>

#include "platform/content/template.h"
#include "platform/motion/spline.h"

/// An authoring tool that lays 500 random pickups along a track, at its own scale.
class KvGeneratorMoney : public Qwyn::Component {
public:
    static void Describe(Qwyn::Fields<KvGeneratorMoney>& fields);

    /// The row begins at a tenth of the track and is longer than the rest, so its last 49 pile up at the end.
    void Init(Qwyn::Ref<Qwyn::Spline> spline);
    /// Lays one pickup at the current fraction of the track.
    void CreateMoney();
    Qwyn::Vec3 GetRandomVector() const;

private:
    std::vector<Qwyn::Ref<Qwyn::Template>> _prefabsMoney;
    float _yPositions = 0.125f;
    Qwyn::Vec3 _offsetRot;
    Qwyn::Vec3 _offsetPos;
    Qwyn::Ref<Qwyn::Spline> _spline;
    float _value = 0;
};
