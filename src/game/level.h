#pragma once

#include "platform/runtime/component.h"

namespace Qwyn {
class Spline;
}

class DxFinalScene;

/// The root of a level template.
class Level : public Qwyn::Component {
public:
    /// The fraction of the track that lies behind the runner at the start.
    static constexpr float kStart = 0.05f;
    /// Of its curve. A run on a shorter one would start in its end zone.
    static constexpr float kShortestTrack = 10;

    static void Describe(Qwyn::Fields<Level>& fields);

    /// In the track's own space.
    Qwyn::Vec3 GetPointSpawnPlayer() const;
    /// Along the track at the spawn point, in the track's own space.
    Qwyn::Quat GetRotationSpawnPlayer() const;
    Qwyn::Ref<Qwyn::Transform> GetEndPoint() const { return endPoint; }
    Qwyn::Ref<Qwyn::Transform> GetPointCatScene() const { return pointCatScene; }
    Qwyn::Ref<DxFinalScene> GetLevelFinalScene() const { return _finalScene; }

    Qwyn::Ref<Qwyn::Spline> spline;

private:
    Qwyn::Ref<Qwyn::Transform> endPoint;
    Qwyn::Ref<Qwyn::Transform> pointCatScene;
    Qwyn::Ref<DxFinalScene> _finalScene;
};

/// A marker without behaviour that scenes and levels may carry.
class FqOptimization : public Qwyn::Component {};
