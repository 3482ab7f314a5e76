#pragma once

#include "platform/motion/spline.h"
#include "platform/runtime/color.h"

namespace Qwyn {

class Material;
class Mesh;

/// A thick ribbon along the `Spline` of its object, with raised edges, cross stripes and a chequered finish. The curve
/// runs down the middle of its surface. It gives its object the `MeshRenderer` that draws it.
class Track final : public Component {
public:
    /// Of its curve; a longer one is refused.
    static constexpr float kLongestTrack = 10'000;

    static void Describe(Fields<Track>& fields);

    /// Edges included.
    float OuterWidth() const { return _width + 2 * _edgeWidth; }
    float Thickness() const { return _thickness; }
    /// From the start of the curve to the end of the ribbon.
    float Length() const;
    /// As `Spline::SampleAt`, but straight on beyond the curve's end.
    CurveSample SampleAt(float distance) const;

private:
    class Extruder;

    void OnCreate() override;
    void OnTeardown() override;

    float _width = 6;  ///< Between the edges.
    float _thickness = 0.6f;
    float _edgeWidth = 0.3f;
    float _edgeHeight = 0.18f;
    float _stripeLength = 2;
    float _runOut = 0;
    Vec2 _finish;  ///< From and to, in fractions of the curve.
    Color _color{0.969f, 0.957f, 1, 1};
    Color _stripeColor{0.918f, 0.894f, 0.992f, 1};
    Color _edgeColor{0.486f, 0.361f, 1, 1};
    Color _finishColor{0.137f, 0.125f, 0.290f, 1};
    Ref<Material> _material;
    Ref<Mesh> _mesh;
};

}  // namespace Qwyn
