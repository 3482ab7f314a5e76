/*
 * Builds the vertices and triangles of the basic shapes in two ways. Round ones describe a profile
 * of radius and height, which `Revolve` turns about the y axis; the others lay out faces or grids
 * themselves, and a star is a prism with a computed outline. `Stitch` joins neighbouring rows of
 * both rings and grids. Facing follows from order: the outside lies to the right of a profile's
 * direction, and a prism's outline runs anticlockwise.
 */
#include "platform/render/primitives.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace Qwyn::Primitives {
namespace {

constexpr float kCreaseCosine = 0.64f;  // 50 degrees
constexpr float kAlwaysSmooth = -1;

Vec2 OnCircle(float radians) { return {std::cos(radians), std::sin(radians)}; }
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
std::uint32_t NextIndex(const Geometry& geometry) { return static_cast<std::uint32_t>(geometry.vertices.size()); }

/// Joins the row of `count` vertices that starts at `lower` to the one at `upper`, without the triangles that have no
/// area, as at a pole.
void Stitch(Geometry& geometry, std::uint32_t lower, std::uint32_t upper, std::uint32_t count) {
    const auto differ = [&geometry](std::uint32_t a, std::uint32_t b) {
        return glm::distance(geometry.vertices[a].position, geometry.vertices[b].position) > 1e-6f;
    };
    for (std::uint32_t i = 0; i + 1 < count; ++i) {
        // `a` and `d` lie in the lower row, `b` and `c` in the upper. At an upper pole `b` and `c`
        // coincide, so only `a`, `c`, `d` is added.
        const std::uint32_t a = lower + i, b = upper + i, c = b + 1, d = a + 1;
        if (differ(a, b) && differ(b, c)) geometry.AddTriangle(a, b, c);
        if (differ(c, d) && differ(d, a)) geometry.AddTriangle(a, c, d);
    }
}

/// A face that shows the whole texture, seen from the side where `right` points right and `up` up.
void AddFace(Geometry& geometry, Vec3 center, Vec3 right, Vec3 up) {
    const std::uint32_t first = NextIndex(geometry);
    const Vec3 normal = Normalized(glm::cross(Normalized(up), Normalized(right)));
    // Lower left, upper left, upper right, lower right: clockwise as seen from the front.
    for (const Vec2& uv : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
        geometry.AddVertex({center + right * (uv.x - 0.5f) + up * (uv.y - 0.5f), normal, uv});
    }
    geometry.AddQuad(first, first + 1, first + 2, first + 3);
}

/// The normal of one stretch of a profile, as long as the stretch.
Vec2 StretchNormal(Vec2 from, Vec2 to) { return {to.y - from.y, from.x - to.x}; }

/// The normal of the stretch that lies beyond one end of a profile: across the axis, or at the other end of a loop.
Vec2 NormalBeyond(Vec2 end, Vec2 own, Vec2 atOtherEnd, bool isLoop) {
    if (isLoop) return atOtherEnd;
    // The mirrored normal cancels the sideways part in the sum, so a smooth pole points straight
    // along the axis. An open end adds its own normal, which leaves the direction unchanged.
    return end.x == 0 ? Vec2(-own.x, own.y) : own;
}

// Needs at least two points. Each stretch of the profile becomes a band between two rings; smooth
// neighbours share a ring whose normal is their sum, so the longer one weighs more, while a crease
// gets two rings so that both sides keep their own. An unbevelled cylinder of 12 segments has
// three bands and no shared ring: 6 rings of 13 vertices, 78 in all.
Geometry Revolve(std::span<const Vec2> profile, std::int32_t segments, std::span<const Color> colors, float crease) {
    std::vector<Vec2> normals;
    std::vector<float> distances{0};
    for (std::size_t i = 1; i < profile.size(); ++i) {
        normals.push_back(StretchNormal(profile[i - 1], profile[i]));
        distances.push_back(distances.back() + glm::length(normals.back()));
    }

    Geometry geometry;
    const auto addRing = [&](std::size_t point, Vec2 normal) {
        const std::uint32_t first = NextIndex(geometry);
        const Pixel color = colors.empty() ? Pixel() : Pixel::From(colors[point]);
        // One vertex more than segments: the last lies on the first but has u = 1 rather than 0,
        // so the texture doesn't run backwards across the seam.
        for (std::int32_t i = 0; i <= segments; ++i) {
            const Vec2 uv(static_cast<float>(i) / segments, distances[point] / distances.back());
            const Vec2 around = OnCircle(2 * kPi * uv.x);
            const auto turn = [around](Vec2 v) { return Vec3(v.x * around.x, v.y, v.x * around.y); };
            geometry.AddVertex({turn(profile[point]), Normalized(turn(normal)), uv, color});
        }
        return first;
    };
    const auto isSmooth = [crease](Vec2 a, Vec2 b) {
        return glm::dot(a, b) > crease * glm::length(a) * glm::length(b);
    };

    const bool isLoop = profile.front() == profile.back();
    const Vec2 beforeFirst = NormalBeyond(profile.front(), normals.front(), normals.back(), isLoop);
    const Vec2 afterLast = NormalBeyond(profile.back(), normals.back(), normals.front(), isLoop);
    std::uint32_t upper = 0;
    for (std::size_t i = 0; i < normals.size(); ++i) {
        const Vec2 own = normals[i];
        // A repeated point builds nothing. Its zero normal fails `isSmooth` on both sides, so its
        // neighbours meet in a crease and `upper` is not reused across the gap.
        if (own == Vec2()) continue;
        const Vec2 before = i > 0 ? normals[i - 1] : beforeFirst;
        const Vec2 after = i + 1 < normals.size() ? normals[i + 1] : afterLast;
        const bool isJoined = isSmooth(own, before);
        const std::uint32_t lower = isJoined && i > 0 ? upper : addRing(i, isJoined ? own + before : own);
        upper = addRing(i + 1, isSmooth(own, after) ? own + after : own);
        Stitch(geometry, lower, upper, segments + 1);
    }
    return geometry;
}

/// Cuts an anticlockwise outline into triangles, one ear after another, and calls `add` with the corners of each.
template <class Add>
void Triangulate(std::span<const Vec2> outline, Add add) {
    std::vector<std::uint32_t> left(outline.size());
    std::iota(left.begin(), left.end(), 0);
    // A full round without an ear ends the loop, which could otherwise go on for ever on an
    // outline that crosses itself. A square needs two cuts: corners 3, 0, 1 and then 1, 2, 3.
    for (std::size_t at = 0, misses = 0; left.size() >= 3 && misses < left.size();) {
        const std::size_t count = left.size();
        const std::uint32_t a = left[(at + count - 1) % count], b = left[at], c = left[(at + 1) % count];
        const Vec2 pa = outline[a], pb = outline[b], pc = outline[c];
        const auto isInside = [&](std::uint32_t corner) {
            const Vec2 p = outline[corner];
            // Compares positions, not indices, so an outline that touches itself at a corner
            // doesn't block the ear.
            if (p == pa || p == pb || p == pc) return false;
            return Cross(pb - pa, p - pa) >= 0 && Cross(pc - pb, p - pb) >= 0 && Cross(pa - pc, p - pc) >= 0;
        };
        if (Cross(pb - pa, pc - pb) >= 0 && std::ranges::none_of(left, isInside)) {
            add(a, b, c);
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(at));
            misses = 0;
        } else {
            ++misses;
        }
        at = (at + 1) % left.size();
    }
}

}  // namespace

// Four vertices a face, 24 in all, because a corner shared by three faces couldn't keep three
// normals.
Geometry Box(Vec3 size) {
    const Vec3 x = kRight * size, y = kUp * size, z = kForward * size;
    Geometry geometry;
    AddFace(geometry, y / 2.0f, x, z);
    AddFace(geometry, -y / 2.0f, x, -z);
    AddFace(geometry, -z / 2.0f, x, y);
    AddFace(geometry, z / 2.0f, -x, y);
    AddFace(geometry, x / 2.0f, z, y);
    AddFace(geometry, -x / 2.0f, -z, y);
    return geometry;
}

// A sphere, cut into its eighths and pulled apart.
Geometry RoundedBox(Vec3 size, float radius, std::int32_t steps) {
    radius = std::min({radius, size.x / 2, size.y / 2, size.z / 2});
    const Vec3 core = size / 2.0f - radius;
    const std::int32_t side = steps + 1;
    const std::uint32_t columns = 4 * side + 1;
    // Each quarter has its own first and last angle, so the angle between quarters comes twice:
    // with one step, 0, 90, 90, 180. The twins share a normal but belong to different corners, and
    // the flat sides stretch between them.
    const auto angle = [=](std::int32_t i) {
        const std::int32_t quarter = i / side;
        return kPi / 2 * (static_cast<float>(quarter) + static_cast<float>(i % side) / steps);
    };

    Geometry geometry;
    for (std::int32_t row = 0; row < 2 * side; ++row) {
        const Vec2 rise = OnCircle(angle(row) - kPi / 2);
        for (std::int32_t column = 0; column <= 4 * side; ++column) {
            const Vec2 around = OnCircle(angle(column));
            const std::int32_t quarter = column / side % 4;
            const Vec3 corner(quarter == 0 || quarter == 3 ? 1 : -1, row < side ? -1 : 1, quarter < 2 ? 1 : -1);
            const Vec3 normal(rise.x * around.x, rise.y, rise.x * around.y);
            const Vec3 position = corner * core + normal * radius;
            geometry.AddVertex({position, normal, Vec2(position.x / size.x, position.z / size.z) + 0.5f});
        }
        if (row > 0) Stitch(geometry, (row - 1) * columns, row * columns, columns);
    }
    // The first and last rows hold the rims of the flat bottom and top, and the first column of
    // each quarter is a corner. The top goes round the other way to face up.
    const std::uint32_t lid = NextIndex(geometry) - columns;
    geometry.AddQuad(0, side, 2 * side, 3 * side);
    geometry.AddQuad(lid, lid + 3 * side, lid + 2 * side, lid + side);
    return geometry;
}

Geometry Quad(std::int32_t cells) {
    const std::uint32_t columns = cells + 1;
    Geometry geometry;
    for (std::uint32_t row = 0; row < columns; ++row) {
        for (std::uint32_t column = 0; column < columns; ++column) {
            const Vec2 uv = Vec2(column, row) / static_cast<float>(cells);
            geometry.AddVertex({{uv.x - 0.5f, 0, uv.y - 0.5f}, kUp, uv});
        }
        if (row > 0) Stitch(geometry, (row - 1) * columns, row * columns, columns);
    }
    return geometry;
}

Geometry Lathe(std::span<const Vec2> profile, std::int32_t segments, std::span<const Color> colors) {
    return profile.size() < 2 ? Geometry() : Revolve(profile, segments, colors, kCreaseCosine);
}

Geometry Capsule(float radius, float height, std::int32_t segments) {
    // Half the straight part; a height below two radii leaves none, and the result is a sphere.
    const float shaft = std::max(height / 2 - radius, 0.0f);
    const std::int32_t rings = std::max(segments / 4, 1);
    // The pole is written with an exact 0, which `NormalBeyond` tests for; the computed cosine of
    // a quarter turn is not quite 0.
    std::vector<Vec2> profile{{0, -shaft - radius}};
    for (std::int32_t i = 1; i <= rings; ++i) {
        profile.push_back(OnCircle(kPi / 2 * (i - rings) / rings) * radius - Vec2(0, shaft));
    }
    // Mirrors the lower half. Without a shaft the equator isn't repeated, since a repeated point
    // would crease it. 12 segments give 3 rings: 7 points for a sphere, 8 with a shaft.
    for (std::int32_t i = shaft > 0 ? rings : rings - 1; i >= 0; --i) profile.push_back(profile[i] * Vec2(1, -1));
    return Revolve(profile, segments, {}, kAlwaysSmooth);
}

Geometry Cylinder(float bottomRadius, float topRadius, float height, float bevel, std::int32_t segments) {
    const float y = height / 2;
    std::vector<Vec2> profile{{0, -y}};
    bevel = std::min({bevel, bottomRadius, topRadius, y});
    if (bevel > 0) {
        // The change in radius over the height of the bevel, which keeps the edges on the slanted
        // side. Radii 1 and 0.5, height 2 and bevel 0.1 give -0.025, so the side runs from 0.975
        // to 0.525.
        const float lean = (topRadius - bottomRadius) * bevel / height;
        profile.insert(profile.end(), {{bottomRadius - bevel, -y},
                                       {bottomRadius + lean, bevel - y},
                                       {topRadius - lean, y - bevel},
                                       {topRadius - bevel, y}});
    } else {
        profile.insert(profile.end(), {{bottomRadius, -y}, {topRadius, y}});
    }
    profile.emplace_back(0, y);
    return Lathe(profile, segments);
}

Geometry Torus(float innerWidth, std::int32_t segments) {
    // Divided before multiplying to stay a multiple of 4, which lets the cross-section reach its
    // full width and height: 12 segments give 4 sides, 16 give 8.
    const std::int32_t sides = std::clamp(segments / 8 * 4, 4, 12);
    const Vec2 center((1 + innerWidth) / 4, 0), tube((1 - innerWidth) / 4, 0.5f);
    std::vector<Vec2> profile;
    // `i % sides` repeats the first point exactly, so `Revolve` sees a loop.
    for (std::int32_t i = 0; i <= sides; ++i)
        profile.push_back(center + tube * OnCircle(2 * kPi * (i % sides) / sides));
    return Revolve(profile, segments, {}, kAlwaysSmooth);
}

Geometry Prism(std::span<const Vec2> outline) {
    std::vector<Vec2> corners(outline.begin(), outline.end());
    const auto count = static_cast<std::uint32_t>(corners.size());
    float area = 0;
    for (std::uint32_t i = 0; i < count; ++i) area += Cross(corners[i], corners[(i + 1) % count]);
    // `Triangulate` and the side faces need an anticlockwise outline; a negative area means
    // clockwise.
    if (area < 0) std::ranges::reverse(corners);

    Geometry geometry;
    for (const Vec3& normal : {-kUp, kUp}) {
        for (const Vec2& corner : corners)
            geometry.AddVertex({{corner.x, normal.y / 2, corner.y}, normal, corner + 0.5f});
    }
    Triangulate(corners, [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        geometry.AddTriangle(a, b, c);
        // The top's vertices follow the bottom's `count`, and its corners run in reverse to face
        // up.
        geometry.AddTriangle(count + c, count + b, count + a);
    });
    for (std::uint32_t i = 0; i < count; ++i) {
        const Vec3 from(corners[i].x, 0, corners[i].y), to(corners[(i + 1) % count].x, 0, corners[(i + 1) % count].y);
        AddFace(geometry, (from + to) / 2.0f, to - from, kUp);
    }
    return geometry;
}

Geometry Star(std::int32_t points, float innerWidth, float skew) {
    const float pitch = 2 * kPi / points;
    std::vector<Vec2> outline;
    for (std::int32_t i = 0; i < points; ++i) {
        const float tip = kPi / 2 + pitch * i;
        outline.push_back(OnCircle(tip) / 2.0f);
        // At skew 0 the inner corner lies halfway to the next tip, 36 degrees on for five points;
        // at skew 1 it lies at the angle of its own tip, which makes that edge radial.
        outline.push_back(OnCircle(tip + pitch * (1 - skew) / 2) * innerWidth / 2.0f);
    }
    return Prism(outline);
}

}  // namespace Qwyn::Primitives
