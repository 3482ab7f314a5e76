#include "platform/canvas/drawing_cost.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/canvas/edge_crossings.h"
#include "platform/canvas/svg_text.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/math.h"

namespace Qwyn {
namespace {

/// The distance, in pixels, by which a flattened curve may stray from the true one.
constexpr double kTolerance = 0.25;
constexpr double kMostPiecesOfCurve = 1'024;
/// Past this many edges a shape costs far more than any picture may, and counting stops.
constexpr double kMostPiecesCounted = 1e6;
/// Samples taken of each pixel row.
constexpr double kSubsamples = 5;

// Seconds for one unit of each cost, measured by rasterising pictures made to stress one cost each, at 2040 pixels.
constexpr double kSecondsPerPixel = 9e-9;
constexpr double kSecondsPerEdgeSample = 1e-8;
constexpr double kSecondsPerSegment = 2e-7;
constexpr double kSecondsPerSortStep = 2e-9;
constexpr double kSecondsPerCrossingStep = 2.5e-10;
constexpr double kSecondsPerPass = 25e-6;
/// The reader puts each stop of a gradient in order among those before it.
constexpr double kSecondsPerStopPair = 4e-10;
/// Each fill or stroke with a gradient copies its stops and blends them into a table.
constexpr double kSecondsPerStopUse = 2e-8;
constexpr double kSecondsPerGradientPixel = 6e-9;
/// Comparing the name of one gradient with that of a fill or stroke; of those that refer to others, the rasteriser
/// follows this many at most.
constexpr double kSecondsPerGradientLookup = 4e-9;
constexpr double kMostReferencesFollowed = 32;
/// Pairs of edges compared to find where a shape crosses itself; past this, it is taken to cross itself everywhere.
constexpr double kMostComparisons = 2e7;

/// How a shape is painted, as its element and those around it say.
struct Paint {
    SvgAffine toPixels;
    bool fills = true;
    bool strokes = false;
    double strokeWidth = 1;
    bool hasRoundJoins = false;
    bool hasRoundCaps = false;
    bool fillsGradient = false;
    bool strokesGradient = false;
    double dashes = 0;      ///< Dashes in each period of the pattern; none for a solid stroke.
    double dashPeriod = 0;  ///< The length of the pattern, before the transform.
};

/// Pieces into which a circular arc of `radius` pixels and `angle` radians is flattened.
double ArcPieces(double radius, double angle) {
    if (radius <= kTolerance) return 1;
    const double step = 2 * std::acos(1 - kTolerance / radius);
    return std::clamp(std::ceil(angle / step), 1.0, kMostPiecesOfCurve);
}

/// Counts the outline of one shape in pixels: its straight pieces, the rows that they cross, and its open ends.
class Outline {
public:
    /// Without `keepsEdges`, only their count is kept.
    Outline(const SvgAffine& toPixels, bool keepsEdges) : _toPixels(toPixels), _keepsEdges(keepsEdges) {}

    void MoveTo(glm::dvec2 point) {
        EndSubpath();
        _start = _pen = point;
        _last = Reach(_toPixels.Apply(point));
    }
    void LineTo(glm::dvec2 point) {
        const glm::dvec2 next = Reach(_toPixels.Apply(point));
        Add(1, std::abs(next.y - _last.y));
        _length += glm::length(next - _last);
        AddEdges({{_last, next}});
        _pen = point;
        _last = next;
    }
    /// Also serves quadratic curves, raised to cubic ones.
    void CubicTo(glm::dvec2 control1, glm::dvec2 control2, glm::dvec2 point) {
        const glm::dvec2 p0 = _last, p1 = Reach(_toPixels.Apply(control1)), p2 = Reach(_toPixels.Apply(control2)),
                         p3 = Reach(_toPixels.Apply(point));
        const double bend = std::max(glm::length(p0 - 2.0 * p1 + p2), glm::length(p1 - 2.0 * p2 + p3));
        const double pieces = std::clamp(std::ceil(std::sqrt(0.75 * bend / kTolerance)), 1.0, kMostPiecesOfCurve);
        // The curve crosses no more rows than its control points do.
        Add(pieces, std::abs(p1.y - p0.y) + std::abs(p2.y - p1.y) + std::abs(p3.y - p2.y));
        // No curve is longer than its control polygon.
        _length += glm::length(p1 - p0) + glm::length(p2 - p1) + glm::length(p3 - p2);
        // The flattened curve crosses about what its control polygon crosses.
        AddEdges({{p0, p1}, {p1, p2}, {p2, p3}});
        _pen = point;
        _last = p3;
    }
    /// An elliptic arc as path data writes it, with `rotation` in degrees; flattened as the rasteriser does.
    void ArcTo(glm::dvec2 radii, double rotation, bool isLarge, bool isSweep, glm::dvec2 point) {
        radii = glm::abs(radii);
        if (radii.x == 0 || radii.y == 0 || point == _pen) return LineTo(point);
        const double phi = rotation * std::numbers::pi / 180, cos = std::cos(phi), sin = std::sin(phi);
        const glm::dvec2 half = (_pen - point) / 2.0;
        const glm::dvec2 p{cos * half.x + sin * half.y, -sin * half.x + cos * half.y};
        const double reach = (p.x * p.x) / (radii.x * radii.x) + (p.y * p.y) / (radii.y * radii.y);
        if (reach > 1) radii *= std::sqrt(reach);
        const double rx2 = radii.x * radii.x, ry2 = radii.y * radii.y;
        const double spare = std::max(0.0, rx2 * ry2 - rx2 * p.y * p.y - ry2 * p.x * p.x);
        const double coefficient =
            (isLarge != isSweep ? 1 : -1) * std::sqrt(spare / std::max(rx2 * p.y * p.y + ry2 * p.x * p.x, 1e-300));
        const glm::dvec2 c{coefficient * radii.x * p.y / radii.y, -coefficient * radii.y * p.x / radii.x};
        const glm::dvec2 centre = glm::dvec2(cos * c.x - sin * c.y, sin * c.x + cos * c.y) + (_pen + point) / 2.0;
        const double start = std::atan2((p.y - c.y) / radii.y, (p.x - c.x) / radii.x);
        double sweep = std::atan2((-p.y - c.y) / radii.y, (-p.x - c.x) / radii.x) - start;
        if (isSweep && sweep < 0) sweep += 2 * std::numbers::pi;
        if (!isSweep && sweep > 0) sweep -= 2 * std::numbers::pi;
        const double pieces = ArcPieces(std::max(radii.x, radii.y) * _toPixels.Scale(), std::abs(sweep));
        for (double piece = 1; piece < pieces; ++piece) {
            const double angle = start + sweep * piece / pieces;
            const glm::dvec2 onCircle = radii * glm::dvec2(std::cos(angle), std::sin(angle));
            LineTo(centre + glm::dvec2(cos * onCircle.x - sin * onCircle.y, sin * onCircle.x + cos * onCircle.y));
        }
        LineTo(point);
    }
    void Close() {
        LineTo(_start);
        _isClosed = true;
        EndSubpath();
    }

    glm::dvec2 Pen() const { return _pen; }
    double Pieces() const { return _pieces; }
    double Rows() const { return _rows; }
    /// In pixels, at most.
    double Length() const { return _length; }
    /// Where a stroke meets itself or ends.
    double Corners() const { return _corners; }
    double OpenEnds() const { return _openEnds + EndsOfSubpath(); }
    /// Edges that stand for the pieces, to find where they cross; kept only when asked for.
    std::vector<Edge>& Edges() { return _edges; }
    double EdgeCount() const { return _edgeCount; }
    /// Rows from the top of the outline to its bottom.
    double Height() const { return std::max(_high.y - _low.y, 0.0); }
    /// The pixels of the bitmap `size` that the outline, grown by `margin` all round, may cover.
    double Area(glm::dvec2 size, double margin) const {
        const glm::dvec2 low = glm::clamp(_low - margin, glm::dvec2(0), size);
        const glm::dvec2 high = glm::clamp(_high + margin, glm::dvec2(0), size);
        return std::max(high.x - low.x, 0.0) * std::max(high.y - low.y, 0.0);
    }

private:
    void AddEdges(std::initializer_list<Edge> edges) {
        _edgeCount += static_cast<double>(edges.size());
        if (_keepsEdges) _edges.insert(_edges.end(), edges);
    }
    void Add(double pieces, double rows) {
        _pieces += pieces;
        _subpathPieces += pieces;
        _corners += pieces;
        _rows += rows;
    }
    glm::dvec2 Reach(glm::dvec2 point) {
        _low = glm::min(_low, point);
        _high = glm::max(_high, point);
        return point;
    }
    /// Both of an open one.
    double EndsOfSubpath() const { return _subpathPieces > 0 && !_isClosed ? 2 : 0; }
    void EndSubpath() {
        _openEnds += EndsOfSubpath();
        _subpathPieces = 0;
        _isClosed = false;
    }

    SvgAffine _toPixels;
    bool _keepsEdges;
    glm::dvec2 _start{0}, _pen{0}, _last{0};
    std::vector<Edge> _edges;
    double _edgeCount = 0;
    glm::dvec2 _low{std::numeric_limits<double>::max()}, _high{std::numeric_limits<double>::lowest()};
    double _pieces = 0, _rows = 0, _length = 0, _corners = 0, _openEnds = 0, _subpathPieces = 0;
    bool _isClosed = false;
};

/// Follows path data the way the rasteriser's reader does: a command repeats while numbers follow, and the first
/// thing that cannot be read ends the path.
void TracePath(std::string_view data, Outline& outline) {
    SvgNumbers numbers(data);
    char command = 0;
    glm::dvec2 control{0};  // The last control point, reflected by the smooth commands.
    char previous = 0;
    while (!numbers.HasEnded() && outline.Pieces() < kMostPiecesCounted) {
        if (const std::optional<char> letter = numbers.Letter()) {
            command = *letter;
        } else if (command == 0 || command == 'z' || command == 'Z') {
            return;
        }
        const bool isRelative = std::islower(static_cast<unsigned char>(command));
        const glm::dvec2 origin = isRelative ? outline.Pen() : glm::dvec2(0);
        const auto point = [&]() -> std::optional<glm::dvec2> {
            const std::optional<double> x = numbers.Next();
            const std::optional<double> y = x ? numbers.Next() : std::nullopt;
            if (!y) return std::nullopt;
            return origin + glm::dvec2(*x, *y);
        };
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
        const glm::dvec2 pen = outline.Pen();
        switch (upper) {
            case 'Z': outline.Close(); break;
            case 'M':
            case 'L': {
                const std::optional<glm::dvec2> to = point();
                if (!to) return;
                if (upper == 'M') {
                    outline.MoveTo(*to);
                    command = isRelative ? 'l' : 'L';
                } else {
                    outline.LineTo(*to);
                }
                break;
            }
            case 'H':
            case 'V': {
                const std::optional<double> value = numbers.Next();
                if (!value) return;
                glm::dvec2 to = pen;
                (upper == 'H' ? to.x : to.y) = *value + (isRelative ? (upper == 'H' ? pen.x : pen.y) : 0);
                outline.LineTo(to);
                break;
            }
            case 'C':
            case 'S': {
                const bool isSmooth = upper == 'S';
                const bool follows = previous == 'C' || previous == 'S';
                std::optional<glm::dvec2> first =
                    isSmooth ? std::optional(follows ? 2.0 * pen - control : pen) : point();
                const std::optional<glm::dvec2> second = first ? point() : std::nullopt;
                const std::optional<glm::dvec2> to = second ? point() : std::nullopt;
                if (!to) return;
                outline.CubicTo(*first, *second, *to);
                control = *second;
                break;
            }
            case 'Q':
            case 'T': {
                const bool follows = previous == 'Q' || previous == 'T';
                const std::optional<glm::dvec2> middle =
                    upper == 'T' ? std::optional(follows ? 2.0 * pen - control : pen) : point();
                const std::optional<glm::dvec2> to = middle ? point() : std::nullopt;
                if (!to) return;
                outline.CubicTo(pen + (*middle - pen) * (2.0 / 3), *to + (*middle - *to) * (2.0 / 3), *to);
                control = *middle;
                break;
            }
            case 'A': {
                const std::optional<double> rx = numbers.Next();
                const std::optional<double> ry = rx ? numbers.Next() : std::nullopt;
                const std::optional<double> rotation = ry ? numbers.Next() : std::nullopt;
                const std::optional<bool> isLarge = rotation ? numbers.Flag() : std::nullopt;
                const std::optional<bool> sweep = isLarge ? numbers.Flag() : std::nullopt;
                const std::optional<glm::dvec2> to = sweep ? point() : std::nullopt;
                if (!to) return;
                outline.ArcTo({*rx, *ry}, *rotation, *isLarge, *sweep, *to);
                break;
            }
            default: return;
        }
        previous = upper;
    }
}

void SetPaint(Paint& paint, std::string_view key, std::string_view value) {
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.front()))) value.remove_prefix(1);
    const bool isNone = value.starts_with("none");
    const bool isGradient = value.starts_with("url(");
    if (key == "fill") std::tie(paint.fills, paint.fillsGradient) = std::pair(!isNone, isGradient);
    if (key == "stroke") std::tie(paint.strokes, paint.strokesGradient) = std::pair(!isNone, isGradient);
    if (key == "stroke-dasharray") {
        // A list of odd length is repeated to an even one: "5 3 2" is drawn as "5 3 2 5 3 2".
        SvgNumbers numbers(value);
        std::size_t count = 0;
        double period = 0;
        for (; count < kMostSvgDashes; ++count) {
            const std::optional<double> dash = numbers.Next();
            if (!dash) break;
            period += std::abs(*dash);
        }
        paint.dashes = count % 2 ? count : count / 2.0;
        paint.dashPeriod = count % 2 ? 2 * period : period;
    }
    if (key == "stroke-width") paint.strokeWidth = FirstSvgNumber(value, 1);
    if (key == "stroke-linejoin") paint.hasRoundJoins = value.starts_with("round");
    if (key == "stroke-linecap") paint.hasRoundCaps = value.starts_with("round");
}

/// The element's paint, from that of its parent.
Paint PaintOf(const SvgElement& element, Paint paint, const SvgAffine& outerToPixels) {
    for (const auto& [key, value] : element.attributes) SetPaint(paint, key, value);
    std::string_view style = element.Find("style");
    while (!style.empty()) {
        const std::string_view declaration = style.substr(0, style.find(';'));
        if (const std::size_t colon = declaration.find(':'); colon != std::string_view::npos) {
            std::string_view key = declaration.substr(0, colon);
            key.remove_prefix(std::min(key.find_first_not_of(" \t\r\n"), key.size()));
            key = key.substr(0, key.find_first_of(" \t\r\n"));
            SetPaint(paint, key, declaration.substr(colon + 1));
        }
        style.remove_prefix(std::min(declaration.size() + 1, style.size()));
    }
    paint.toPixels = ReadSvgTransform(element.Find("transform")).Then(outerToPixels);
    return paint;
}

/// Traces the element's outline when it is a shape.
bool Trace(const SvgElement& element, Outline& outline) {
    const auto number = [&](std::string_view key) { return FirstSvgNumber(element.Find(key), 0); };
    const std::string_view name = element.name;
    if (name == "path") {
        TracePath(element.Find("d"), outline);
    } else if (name == "polygon" || name == "polyline") {
        SvgNumbers numbers(element.Find("points"));
        bool isFirst = true;
        while (const std::optional<double> x = outline.Pieces() < kMostPiecesCounted ? numbers.Next() : std::nullopt) {
            const std::optional<double> y = numbers.Next();
            if (!y) break;
            if (isFirst) outline.MoveTo({*x, *y});
            if (!isFirst) outline.LineTo({*x, *y});
            isFirst = false;
        }
        if (name == "polygon" && !isFirst) outline.Close();
    } else if (name == "line") {
        outline.MoveTo({number("x1"), number("y1")});
        outline.LineTo({number("x2"), number("y2")});
    } else if (name == "rect" || name == "circle" || name == "ellipse") {
        glm::dvec2 corner, size, radii;
        if (name == "rect") {
            corner = {number("x"), number("y")};
            size = {number("width"), number("height")};
            radii = {number("rx"), number("ry")};
            if (radii.x == 0) radii.x = radii.y;
            if (radii.y == 0) radii.y = radii.x;
            radii = glm::min(radii, size / 2.0);
        } else {
            radii = name == "circle" ? glm::dvec2(number("r")) : glm::dvec2(number("rx"), number("ry"));
            corner = glm::dvec2(number("cx"), number("cy")) - radii;
            size = 2.0 * radii;
        }
        // Four sides, with a quarter ellipse between two where the corners are round.
        constexpr double kKappa = 0.5523;
        const glm::dvec2 far = corner + size;
        const glm::dvec2 along[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        const glm::dvec2 corners[] = {{far.x, corner.y}, far, {corner.x, far.y}, corner};
        outline.MoveTo(corner + glm::dvec2(radii.x, 0));
        for (std::size_t side = 0; side < 4; ++side) {
            const glm::dvec2 turn = corners[side], next = along[(side + 1) % 4];
            const glm::dvec2 sideEnd = turn - along[side] * radii, cornerEnd = turn + next * radii;
            if (sideEnd != outline.Pen()) outline.LineTo(sideEnd);
            if (cornerEnd != sideEnd) {
                outline.CubicTo(sideEnd + (turn - sideEnd) * kKappa, cornerEnd + (turn - cornerEnd) * kKappa,
                                cornerEnd);
            }
        }
        outline.Close();
    } else {
        return false;
    }
    return true;
}

SvgAffine ViewBox(const SvgElement& svg) {
    SvgNumbers numbers(svg.Find("viewBox"));
    std::vector<double> box;
    while (const std::optional<double> value = numbers.Next()) box.push_back(*value);
    const double width = FirstSvgNumber(svg.Find("width"), 0), height = FirstSvgNumber(svg.Find("height"), 0);
    if (box.size() != 4 || box[2] <= 0 || box[3] <= 0 || width <= 0 || height <= 0) return {};
    const double scale = std::min(width / box[2], height / box[3]);
    return {scale, 0, 0, scale, -box[0] * scale, -box[1] * scale};
}

/// Where the edges of a shape cross: counted, or taken at the most that they could.
enum class Crossings { Counted, AtMost };

/// None where the cost, with the crossings at most, may exceed `mostSeconds`; where they are counted, throws there.
std::optional<DrawingCost> Measure(std::string_view svg, double longerSide, double mostSeconds, Crossings mode) {
    DrawingCost cost;
    SvgElements elements(svg);
    std::vector<Paint> open;  // Of the elements not yet closed.
    SvgAffine toPixels;
    const Paint outermost;
    glm::dvec2 bitmap{0};
    bool hasPicture = false;
    // A stop belongs to the last gradient begun, inside it or not; a fill or stroke with a gradient may take any.
    double stopsOfLastGradient = 0, stops = 0, gradientUses = 0;
    bool hasGradient = false;
    // Each fill or stroke with a gradient looks for it by name among all, and again for each that refers to another.
    double gradients = 0, references = 0;

    const auto check = [&](std::int32_t line) {
        cost.stopSteps = gradientUses * stops;
        cost.gradientLookups = gradientUses * gradients * (1 + std::min(references, kMostReferencesFollowed));
        if (cost.Seconds() <= mostSeconds) return true;
        if (mode == Crossings::AtMost) return false;
        throw LineContentError(
            line,
            fmt::format("expected a picture that draws in {:g} s at {:.0f} × {:.0f} pixels, and by here this one "
                        "takes about {:.1f} s: {} edges that cross {:.0f} rows and {:.0f} times each other, and "
                        "{:.0f} pixels filled by {} fills and strokes, {:.0f} of them with gradients of {:.0f} stops",
                        mostSeconds, bitmap.x, bitmap.y, cost.Seconds(), cost.segments, cost.edgeRows, cost.crossings,
                        cost.pixels, cost.passes, gradientUses, stops));
    };
    const auto addPass = [&](double segments, double rows, double pixels) {
        cost.segments = Saturate<std::int64_t>(static_cast<double>(cost.segments) + segments);
        cost.edgeRows += rows;
        cost.passes += 1;
        cost.pixels += pixels;
        // Each edge is put into a sorted list of those that a row crosses, which may hold all of them.
        cost.sortSteps += segments * segments / 2;
    };
    const auto addGradient = [&](double pixels) {
        gradientUses += 1;
        cost.gradientPixels += pixels;
    };
    // The edges that a row crosses are sorted again at each sample, and where two cross, a whole pass over those
    // of the row may move one edge by one place.
    const auto addCrossings = [&](double crossings, double across, double rows) {
        const double samples = rows * kSubsamples;
        cost.crossings += crossings;
        cost.crossingSteps += across * std::min(crossings + samples, samples * across);
    };

    while (const SvgElement* element = elements.Next()) {
        if (element->isClosing) {
            open.pop_back();
            continue;
        }
        const Paint& parent = open.empty() ? outermost : open.back();
        Paint paint = PaintOf(*element, parent, parent.toPixels);
        if (IsSvgGradient(element->name)) {
            hasGradient = true;
            stopsOfLastGradient = 0;
            gradients += 1;
            references += element->Find("xlink:href").empty() && element->Find("href").empty() ? 0 : 1;
        } else if (element->name == "stop" && hasGradient) {
            cost.stopPairs += stopsOfLastGradient++;
            stops += 1;
            if (!check(element->line)) return std::nullopt;
        }
        if (element->name == "svg" && !hasPicture) {
            hasPicture = true;
            const glm::dvec2 size(FirstSvgNumber(element->Find("width"), 0),
                                  FirstSvgNumber(element->Find("height"), 0));
            const double scale = longerSide / std::max({size.x, size.y, 1.0});
            toPixels = {scale, 0, 0, scale, 0, 0};
            paint.toPixels = ViewBox(*element).Then(toPixels);
            bitmap = size * scale;
        }
        Outline outline(paint.toPixels, mode == Crossings::Counted);
        if (Trace(*element, outline) && outline.Pieces() > 0) {
            const double width = paint.strokeWidth * paint.toPixels.Scale();
            const bool strokes = paint.strokes && width > 0;
            if (paint.fills) {
                addPass(outline.Pieces(), outline.Rows(), outline.Area(bitmap, 0));
                if (paint.fillsGradient) addGradient(outline.Area(bitmap, 0));
            }
            if (strokes) {
                // Each dash is a stroke of its own, cut from the outline with two more ends.
                const double period = paint.dashPeriod * paint.toPixels.Scale();
                const double dashes = period > 0 ? std::ceil(outline.Length() / period) * paint.dashes : 0;
                const double openEnds = outline.OpenEnds() + 2 * dashes;
                // Each side of each piece, and a fan round each corner and end that is drawn round.
                const double fan = ArcPieces(width / 2, std::numbers::pi);
                const double corners = outline.Corners() * (paint.hasRoundJoins ? fan : 2);
                const double ends = openEnds * (paint.hasRoundCaps ? fan : 2);
                addPass(2 * (outline.Pieces() + dashes) + corners + ends,
                        2 * outline.Rows() + (outline.Corners() + openEnds) * width, outline.Area(bitmap, width / 2));
                if (paint.strokesGradient) addGradient(outline.Area(bitmap, width / 2));
            }
            if (!check(element->line)) return std::nullopt;

            // Only once the rest is known to be affordable, as it compares edges in pairs.
            const double edges = outline.EdgeCount();
            const EdgeCrossings found = mode == Crossings::Counted ? CountCrossings(outline.Edges(), kMostComparisons)
                                                                   : EdgeCrossings{.isComplete = false};
            const double crossings = found.isComplete ? found.crossings : edges * edges / 2;
            const double across = found.isComplete ? found.mostAcross : edges;
            if (paint.fills) addCrossings(crossings, across, outline.Height());
            // Both sides of a stroke cross both sides of another.
            if (strokes) addCrossings(4 * crossings, 2 * across, outline.Height() + width);
            if (!check(element->line)) return std::nullopt;
        }
        if (!element->isSelfClosing) open.push_back(paint);
    }
    // A fill or stroke may take the stops of a gradient defined after it.
    if (!check(elements.Line())) return std::nullopt;
    return cost;
}

}  // namespace

double DrawingCost::Seconds() const {
    return pixels * kSecondsPerPixel + edgeRows * kSubsamples * kSecondsPerEdgeSample +
           static_cast<double>(segments) * kSecondsPerSegment + sortSteps * kSecondsPerSortStep +
           crossingSteps * kSecondsPerCrossingStep + passes * kSecondsPerPass + stopPairs * kSecondsPerStopPair +
           stopSteps * kSecondsPerStopUse + gradientPixels * kSecondsPerGradientPixel +
           gradientLookups * kSecondsPerGradientLookup;
}

DrawingCost MeasureDrawing(std::string_view svg, double longerSide, double mostSeconds) {
    return *Measure(svg, longerSide, mostSeconds, Crossings::Counted);
}

void CheckDrawing(std::string_view svg, double longerSide, double mostSeconds) {
    // Most pictures are affordable even if every pair of their edges crossed, and so need no counting.
    if (!Measure(svg, longerSide, mostSeconds, Crossings::AtMost)) MeasureDrawing(svg, longerSide, mostSeconds);
}

}  // namespace Qwyn
