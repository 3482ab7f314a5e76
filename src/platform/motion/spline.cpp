/*
 * Fits a cubic curve through the points and tabulates its arc length, so that places on it can be
 * asked for by distance. `Measure` does both on the first query after a change and keeps the
 * result. The queries go through it before they touch `_spans` or `_distances`, and an empty
 * `_distances` is what marks the curve as unmeasured.
 */
#include "platform/motion/spline.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "platform/content/fields.h"
#include "platform/runtime/errors.h"

namespace Qwyn {
namespace {

constexpr std::size_t kStepsPerSpan = 64;
// Neighbouring points closer than this are merged, since `Fit` divides by the chord between them.
constexpr float kLeastChord = 1e-3f;
constexpr double kFarthestPoint = 10'000;

}  // namespace

void Spline::Describe(Fields<Spline>& fields) {
    fields.Add("points", &Spline::_points).Range(-kFarthestPoint, kFarthestPoint);
}

void Spline::SetPoints(std::vector<Vec3> points) {
    _points = std::move(points);
    _distances.clear();
}

float Spline::Length() const {
    Measure();
    return _distances.back();
}

CurveSample Spline::SampleAt(float distance) const {
    Measure();
    // Leaving out the first and last entry keeps both `end[-1]` and `end[0]` within the table for
    // any distance; `Clamp01` then holds the result to the curve.
    const auto end = std::upper_bound(_distances.begin() + 1, _distances.end() - 1, distance);
    const auto step = static_cast<std::size_t>(end - _distances.begin()) - 1;
    const float withinStep = Clamp01((distance - end[-1]) / (end[0] - end[-1]));
    // Step 70 is the seventh step of the second span, so halfway through it `t` is 6.5 / 64.
    const float t = (static_cast<float>(step % kStepsPerSpan) + withinStep) / kStepsPerSpan;

    const Span& span = _spans[step / kStepsPerSpan];
    const Quat rotation = LookRotation(span.Direction(t));
    return {span.At(t), rotation * kForward, rotation * kUp, rotation};
}

float Spline::Project(Vec3 point, float guess) const {
    constexpr int kRefinements = 3;
    for (int i = 0; i < kRefinements; ++i) {
        const CurveSample sample = SampleAt(guess);
        // Moves along the tangent by as much as the point lies ahead. On a straight line the first
        // round arrives; on a bend each round corrects the last, so the result depends on a guess
        // near the right stretch.
        guess = std::clamp(guess + glm::dot(point - sample.location, sample.tangent), 0.0f, Length());
    }
    return guess;
}

float Spline::Project(Vec3 point) const {
    Measure();
    float nearest = std::numeric_limits<float>::infinity();
    float guess = 0;
    // Tests where each step starts. The curve's very end is left out, but the refinement can still
    // reach it.
    for (std::size_t step = 0; step + 1 < _distances.size(); ++step) {
        const float t = static_cast<float>(step % kStepsPerSpan) / kStepsPerSpan;
        const float gap = glm::distance(point, _spans[step / kStepsPerSpan].At(t));
        if (gap >= nearest) continue;
        nearest = gap;
        guess = _distances[step];
    }
    return Project(point, guess);
}

// A natural cubic spline over the chord lengths. Its curvature has no jumps, so neither has the rate at which a runner
// turns.
std::vector<Spline::Span> Spline::Fit(const std::vector<Vec3>& points) {
    // Needs two points or more and no chord of zero, which `Measure` sees to. With just two points
    // the loop below does not run, and the span is straight.
    const std::size_t count = points.size() - 1;
    const auto chord = [&points](std::size_t i) { return glm::distance(points[i], points[i + 1]); };
    const auto slope = [&](std::size_t i) { return (points[i + 1] - points[i]) / chord(i); };

    // The second derivatives at the points solve a tridiagonal system: eliminate forwards, then substitute backwards.
    std::vector<Vec3> bend(count + 1);
    std::vector<float> share(count + 1);
    for (std::size_t i = 1; i < count; ++i) {
        const float diagonal = 2 * (chord(i - 1) + chord(i)) - chord(i - 1) * share[i - 1];
        share[i] = chord(i) / diagonal;
        // `bend` is zero at both ends, which makes the spline a natural one. For (0, 0, 0), (0, 0,
        // 1) and (1, 0, 1) the diagonal is 4 and the middle bend (1.5, 0, -1.5).
        bend[i] = (6.0f * (slope(i) - slope(i - 1)) - chord(i - 1) * bend[i - 1]) / diagonal;
    }
    std::vector<Span> spans(count);
    for (std::size_t i = count; i-- > 0;) {
        bend[i] -= share[i] * bend[i + 1];
        const float square = chord(i) * chord(i);
        const Vec3 c = bend[i] * square / 2.0f;
        const Vec3 d = (bend[i + 1] - bend[i]) * square / 6.0f;
        // The second coefficient is what remains for the span to end exactly on the next point at
        // `t` = 1.
        spans[i] = {points[i], points[i + 1] - points[i] - c - d, c, d};
    }
    return spans;
}

void Spline::Measure() const {
    if (!_distances.empty()) return;
    std::vector<Vec3> points = _points;
    const auto coincide = [](Vec3 a, Vec3 b) { return glm::distance(a, b) < kLeastChord; };
    // Only neighbours are compared, so a curve may return to its first point.
    points.erase(std::unique(points.begin(), points.end(), coincide), points.end());
    if (points.size() < 2) {
        throw ContentError(fmt::format("the curve of \"{}\" needs two different points or more", Object().Name()));
    }

    _spans = Fit(points);
    _distances.reserve(_spans.size() * kStepsPerSpan + 1);
    _distances.push_back(0);
    double length = 0;
    for (const Span& span : _spans) {
        for (std::size_t step = 0; step < kStepsPerSpan; ++step) {
            // The speed at the middle of a step stands for the whole step. The sum is kept in
            // double so that many small steps do not lose precision.
            length += glm::length(span.Direction((static_cast<float>(step) + 0.5f) / kStepsPerSpan)) / kStepsPerSpan;
            _distances.push_back(static_cast<float>(length));
        }
    }
}

}  // namespace Qwyn
