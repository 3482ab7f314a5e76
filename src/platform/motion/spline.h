#pragma once

#include <cstddef>
#include <vector>

#include "platform/runtime/component.h"

namespace Qwyn {

/// A place on a curve, in the local space of the curve's object.
struct CurveSample {
    Vec3 location;
    Vec3 tangent = kForward;
    Vec3 up = kUp;  ///< Square to the tangent; a curve climbs and turns but never banks.
    Quat rotation;  ///< Turns z onto the tangent and y onto `up`.
};

/// A smooth curve through a few points, measured along its arc. It needs no hook, so it works on a dormant tree.
class Spline final : public Component {
public:
    static void Describe(Fields<Spline>& fields);

    void SetPoints(std::vector<Vec3> points);

    /// This and the queries below throw `ContentError` for a curve of fewer than two different points.
    float Length() const;
    /// `distance` is clamped to the curve.
    CurveSample SampleAt(float distance) const;
    /// The distance along the curve at which it passes a local point, searched from `guess`.
    float Project(Vec3 point, float guess) const;
    /// The same without a guess, at the cost of a walk along the whole curve.
    float Project(Vec3 point) const;

    void OnEditFrame() override { Measure(); }

private:
    /// The cubic between two points, for `t` from 0 to 1.
    struct Span {
        Vec3 At(float t) const { return a + t * (b + t * (c + t * d)); }
        Vec3 Direction(float t) const { return b + t * (2.0f * c + 3 * t * d); }

        Vec3 a, b, c, d;
    };

    static std::vector<Span> Fit(const std::vector<Vec3>& points);
    void Measure() const;

    std::vector<Vec3> _points;
    mutable std::vector<Span> _spans;
    /// Arc length at even steps of `t` through all spans; empty until measured.
    mutable std::vector<float> _distances;
};

}  // namespace Qwyn
