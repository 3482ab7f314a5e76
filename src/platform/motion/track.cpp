/*
 * Turns the spline of an object into a striped ribbon mesh when the object is created. Track
 * answers for length and position, and Extruder walks from distance 0 to the end with two
 * cross-sections, a near and a far one, joining them with quads. Stripes, chequers and caps share
 * that walk, so the order of calls in Build is the order of the pieces along the ribbon. The
 * finished mesh goes to a renderer, and teardown destroys it.
 */
#include "platform/motion/track.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <utility>

#include "platform/content/fields.h"
#include "platform/render/mesh_renderer.h"
#include "platform/runtime/errors.h"

namespace Qwyn {
namespace {

constexpr float kLongestSlice = 2;
constexpr int kChequerColumns = 10;

}  // namespace

/// Builds the ribbon slice by slice from its start to its end, the order in which a mesh is best culled.
class Track::Extruder {
public:
    explicit Extruder(const Track& track) : _track(track), _far(track.SampleAt(0)) {}

    Geometry Build() && {
        const float length = _track.Object().Require<Spline>().Length();
        const float end = _track.Length();
        AddCap(false);
        // The finish is in fractions of the curve, while `end` includes the run-out. Equal
        // fractions leave the chequers out.
        if (_track._finish.y > _track._finish.x) {
            AddStripes(_track._finish.x * length);
            AddChequers(_track._finish.y * length);
        }
        AddStripes(end);
        AddCap(true);
        return std::move(_geometry);
    }

private:
    /// How many equal pieces of about `size` reach from here to `end`.
    int PiecesTo(float end, float size) const { return Saturate(std::ceil((end - _distance) / size)); }

    void AddStripes(float end) {
        const float half = _track._width / 2;
        // From 0 to 5 with a stripe length of 2 this makes 3 stripes of 5/3 each, so none is cut
        // short.
        for (int stripes = PiecesTo(end, _track._stripeLength); stripes > 0; --stripes) {
            // Dividing what is left by the stripes left brings the last one to `end`, so rounding
            // does not add up.
            const float stripeEnd = _distance + (end - _distance) / static_cast<float>(stripes);
            // The count runs down to 1, so the last stripe before `end` has `_color` however many
            // there are.
            const Color color = stripes % 2 == 1 ? _track._color : _track._stripeColor;
            for (int slices = PiecesTo(stripeEnd, kLongestSlice); slices > 0; --slices) {
                BeginSlice(stripeEnd, slices);
                AddFace({-half, 0}, {half, 0}, color);
            }
        }
    }

    void AddChequers(float end) {
        // A width of 6 gives squares of 0.6; the rows are then shortened a little to fit a whole
        // number before `end`.
        const float side = _track._width / kChequerColumns;
        for (int rows = PiecesTo(end, side); rows > 0; --rows) {
            BeginSlice(end, rows);
            for (int column = 0; column < kChequerColumns; ++column) {
                const float left = side * static_cast<float>(column) - _track._width / 2;
                AddFace({left, 0}, {left + side, 0}, (rows + column) % 2 == 0 ? _track._finishColor : kWhite);
            }
        }
    }

    /// Moves on by one of the `slices` that are left before `end`, and adds all of that slice but its surface.
    void BeginSlice(float end, int slices) {
        _distance += (end - _distance) / static_cast<float>(slices);
        // The old far sample becomes the near one, so neighbouring slices meet in exactly the same
        // cross-section, without a gap.
        _near = std::exchange(_far, _track.SampleAt(_distance));
        const auto rim = Rim();
        // Eight points make seven faces. The opening between the last point and the first is the
        // surface, which the caller adds in its own colours.
        for (std::size_t i = 0; i + 1 < rim.size(); ++i) AddFace(rim[i], rim[i + 1], _track._edgeColor);
    }

    /// The cross-section, clockwise as seen from behind, from the surface's right end round to its left.
    std::array<Vec2, 8> Rim() const {
        const float inner = _track._width / 2;
        const float outer = _track.OuterWidth() / 2;
        const float crest = inner + _track._edgeWidth / 4;
        const float top = _track._edgeHeight;
        const float bottom = -_track._thickness;
        return {{{inner, 0},
                 {crest, top},
                 {outer, top},
                 {outer, bottom},
                 {-outer, bottom},
                 {-outer, top},
                 {-crest, top},
                 {-inner, 0}}};
    }

    void AddFace(Vec2 from, Vec2 to, Color color) {
        // Points coincide when, for example, the edge width is 0; such a face has no area and no
        // normal.
        if (from == to) return;
        const Vec3 normal = Normalized({from.y - to.y, to.x - from.x, 0});
        // Each face has corners of its own, since its neighbours may differ in normal or colour.
        const std::uint32_t first = AddCorner(_near, from, normal, color);
        AddCorner(_far, from, normal, color);
        AddCorner(_far, to, normal, color);
        AddCorner(_near, to, normal, color);
        _geometry.AddQuad(first, first + 1, first + 2, first + 3);
    }

    void AddCap(bool isEnd) {
        // The outline is not convex, so it is split into right edge, slab and left edge. The order
        // suits the start cap; the end cap faces the other way and has its quads reversed.
        constexpr std::array<std::array<std::uint32_t, 4>, 3> kQuads{{{0, 1, 2, 3}, {0, 3, 4, 7}, {4, 5, 6, 7}}};
        const auto first = static_cast<std::uint32_t>(_geometry.vertices.size());
        // Before the first slice `_far` is the sample at 0, and after the last it is the ribbon's
        // end, so it serves both caps.
        for (const Vec2& point : Rim()) AddCorner(_far, point, isEnd ? kForward : -kForward, _track._edgeColor);
        for (auto quad : kQuads) {
            if (isEnd) std::ranges::reverse(quad);
            _geometry.AddQuad(first + quad[0], first + quad[1], first + quad[2], first + quad[3]);
        }
    }

    std::uint32_t AddCorner(const CurveSample& at, Vec2 point, Vec3 normal, Color color) {
        const Vec3 position = at.location + at.rotation * Vec3(point, 0);
        return _geometry.AddVertex({position, at.rotation * normal, {}, Pixel::From(color)});
    }

    const Track& _track;
    float _distance = 0;
    CurveSample _near;
    CurveSample _far;
    Geometry _geometry;
};

void Track::Describe(Fields<Track>& fields) {
    fields.Add("width", &Track::_width).Range(1, 1000);
    fields.Add("thickness", &Track::_thickness).Range(0, 1000);
    fields.Add("edgeWidth", &Track::_edgeWidth).Range(0, 1000);
    fields.Add("edgeHeight", &Track::_edgeHeight).Range(0, 1000);
    // PiecesTo divides by the stripe length, so this range must stay above 0.
    fields.Add("stripeLength", &Track::_stripeLength).Range(0.25, 1000);
    fields.Add("runOut", &Track::_runOut).Range(-100, 1000);
    fields.Add("finish", &Track::_finish).Range(0, 1).Ordered();
    fields.Add("color", &Track::_color);
    fields.Add("stripeColor", &Track::_stripeColor);
    fields.Add("edgeColor", &Track::_edgeColor);
    fields.Add("finishColor", &Track::_finishColor);
    fields.Add("material", &Track::_material).Optional();
    fields.NeedsOnObject({Holding<Spline>()});
}

float Track::Length() const {
    const float length = Object().Require<Spline>().Length();
    if (length > kLongestTrack) {
        throw ContentError(fmt::format("the track \"{}\" is longer than {} units", Object().Name(), kLongestTrack));
    }
    // A negative run-out takes off at most half the curve: a length of 100 with -80 gives 50.
    return std::max(length + _runOut, length / 2);
}

CurveSample Track::SampleAt(float distance) const {
    const Spline& spline = Object().Require<Spline>();
    CurveSample sample = spline.SampleAt(distance);
    // Counts on the spline giving its end sample for distances past its length, and goes on from
    // there along the tangent.
    sample.location += sample.tangent * std::max(distance - spline.Length(), 0.0f);
    return sample;
}

void Track::OnCreate() {
    _mesh = Asset::Create<Mesh>();
    _mesh->SetTriangles(Extruder(*this).Build());
    Object().Add<MeshRenderer>([this](MeshRenderer& renderer) {
        renderer.mesh = _mesh;
        renderer.material = _material;
        renderer.castsShadows = false;
    });
}

void Track::OnTeardown() {
    // The track created this mesh itself, so it destroys it; the material came in as a field and
    // is left alone.
    if (_mesh) Destroy(*_mesh);
}

}  // namespace Qwyn
