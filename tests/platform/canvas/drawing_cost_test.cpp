#include "platform/canvas/drawing_cost.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <tuple>

#include "platform/runtime/errors.h"
#include "support/cpu_clock.h"

namespace Qwyn {
namespace {

using testing::HasSubstr;

constexpr double kNoBound = 1e300;

DrawingCost Measure(std::string_view body, double side = 100) {
    return MeasureDrawing(fmt::format(R"(<svg width="100" height="100">{}</svg>)", body), side, kNoBound);
}

std::string Path(std::string_view data, std::string_view paint = R"(fill="#000")") {
    return fmt::format(R"(<path d="{}" {}/>)", data, paint);
}

/// The line of the error that measuring the text throws, or 0.
std::int32_t FailingLine(const std::string& svg, double mostSeconds = kNoBound) {
    try {
        MeasureDrawing(svg, 100, mostSeconds);
    } catch (const LineContentError& error) {
        return error.Line();
    }
    return 0;
}

TEST(DrawingCost, CountsTheEdgesThatAPathDrawsHoweverItIsWritten) {
    // A square of side 10 and a triangle: seven edges, four of them across 10 rows, however the data is written.
    const char* const cases[] = {
        "M0 0L10 0L10 10L0 10Z M20 0L30 0L25 10Z",
        "M0,0 10,0 10,10 0,10z m20 0 10 0-5 10z",
        "M0 0h10v10H0z M20 0l10 0l-5 10z",
        "M0 0H10V10H0ZM20 0H30L25 10Z",
        "M0 0L1e1 0 10 1e+1 0 10zM2e1 0 30 0 25 10z",
        "M0 0L10 0L10 10L0 10ZM20 0L30 0L25 10Z junk 1 2 3",  // Drawing ends at what cannot be read.
    };
    for (const char* data : cases) {
        const DrawingCost cost = Measure(Path(data));
        EXPECT_EQ(cost.segments, 7) << data;
        EXPECT_DOUBLE_EQ(cost.edgeRows, 40) << data;
        EXPECT_EQ(cost.passes, 1) << data;
    }
    // Numbers run together: ".5.5" is two of them, so this is one move and 2,000 lines.
    std::string compact = "M.1.1L";
    for (int i = 0; i < 1'000; ++i) compact += ".9.1.1.9";
    EXPECT_EQ(Measure(Path(compact)).segments, 2'000);
}

TEST(DrawingCost, FlattensCurvesAndArcsByTheirSizeInPixels) {
    const std::string shapes[] = {
        R"(<circle cx="50" cy="50" r="40"/>)",
        R"(<ellipse cx="50" cy="50" rx="40" ry="40"/>)",
        Path("M10 50A40 40 0 0 1 90 50A40 40 0 0 1 10 50z"),
        Path("M10 50a40 40 0 1 1 80 0 40 40 0 1 1-80 0"),
        Path("M10 50C10 28 28 10 50 10S90 28 90 50 72 90 50 90 10 72 10 50"),
        Path("M10 50Q10 10 50 10T90 50 50 90 10 50"),
    };
    for (const std::string& shape : shapes) {
        const DrawingCost small = Measure(shape, 100), large = Measure(shape, 2'000);
        // Round the circle, a row is crossed twice.
        EXPECT_NEAR(small.edgeRows, 160, 60) << shape;
        EXPECT_NEAR(large.edgeRows, 3'200, 1'200) << shape;
        EXPECT_GT(small.segments, 4) << shape;
        EXPECT_GT(large.segments, 2 * small.segments) << shape;
        EXPECT_LT(large.segments, 1'000) << shape;
        EXPECT_NEAR(large.pixels, 1'600 * 1'600, 1'600 * 300) << shape;
    }
}

TEST(DrawingCost, CountsStrokesAndTheirRoundCornersAsEdgesToo) {
    const std::string zigzag = "M0 0L10 90L20 0L30 90L40 0";
    const DrawingCost filled = Measure(Path(zigzag));
    const DrawingCost stroked = Measure(Path(zigzag, R"(fill="none" stroke="#000" stroke-width="4")"));
    const DrawingCost both = Measure(Path(zigzag, R"(stroke="#000" stroke-width="4")"));
    const DrawingCost round = Measure(fmt::format(
        R"(<g stroke="#000" style="stroke-width: 4; stroke-linejoin:round">{}</g>)", Path(zigzag, R"(fill="none")")));
    EXPECT_EQ(filled.passes, 1);
    EXPECT_EQ(stroked.passes, 1);
    EXPECT_EQ(both.passes, 2);
    EXPECT_GT(stroked.segments, 2 * filled.segments);
    EXPECT_GT(round.segments, stroked.segments);
    EXPECT_EQ(both.segments, filled.segments + stroked.segments);

    // A transform that enlarges a shape enlarges its cost; "none" paints nothing.
    const DrawingCost scaled = Measure(fmt::format(R"svg(<g transform="translate(5 5) scale(0.5 0.5)">{}</g>)svg",
                                                   Path(zigzag, R"(fill="none" stroke="#000" stroke-width="4")")));
    EXPECT_NEAR(scaled.edgeRows, stroked.edgeRows / 2, stroked.edgeRows / 10);
    EXPECT_EQ(Measure(Path(zigzag, R"(fill="none")")).passes, 0);
}

/// The edges that dashing adds to the stroke of a shape that `shape` makes of its paint.
double DashEdges(const std::function<std::string(std::string_view)>& shape, std::string_view dashes) {
    const auto stroked = [&](std::string_view more) {
        return Measure(shape(fmt::format(R"(fill="none" stroke="#000" {})", more))).segments;
    };
    return static_cast<double>(stroked(fmt::format(R"(stroke-dasharray="{}")", dashes)) - stroked(""));
}

TEST(DrawingCost, CountsTheDashesAlongTheWholeLengthOfAStroke) {
    const auto path = [](std::string data) { return [data](std::string_view paint) { return Path(data, paint); }; };
    // A straight stroke of that length, in rows so that it fits the picture.
    const auto straight = [&](double length) {
        std::string data;
        for (double y = 1; length > 0; length -= 100, y += 2)
            data += fmt::format("M0 {}h{}", y, std::min(length, 100.0));
        return path(data);
    };
    // Each curve, of about the length of its flattened outline, and at most that of its control points.
    const std::tuple<std::string, std::function<std::string(std::string_view)>, double, double> curves[] = {
        {"circle", [](std::string_view paint) { return fmt::format(R"(<circle cx="50" cy="50" r="40" {}/>)", paint); },
         251.3, 278.5},
        {"rounded rectangle",
         [](std::string_view paint) {
             return fmt::format(R"(<rect x="10" y="10" width="80" height="80" rx="10" {}/>)", paint);
         },
         302.8, 310},
        {"cubic", path("M10 90C10 10 90 10 90 90"), 160, 240},
        {"smooth cubic", path("M10 90S10 10 50 50"), 82, 137},
        {"quadratic", path("M10 90Q50 10 90 90"), 118.3, 145.9},
        {"smooth quadratic", path("M10 90T50 50"), 56.5, 56.6},
        {"arc", path("M10 50A40 40 0 0 1 90 50"), 125, 125.7},
    };
    for (const auto& [name, curve, length, most] : curves) {
        const double edges = DashEdges(curve, "2 2");
        EXPECT_GE(edges, DashEdges(straight(length), "2 2")) << name;
        EXPECT_LE(edges, DashEdges(straight(most), "2 2")) << name;
    }

    // A list of odd length is repeated to an even one: its period is twice its sum.
    const std::pair<std::string, std::string> odd[] = {
        {"5,3,2", "5 3 2 5 3 2"}, {"4", "4 4"}, {"7 1 1", "7 1 1 7 1 1"}};
    for (const auto& [dashes, repeated] : odd) {
        EXPECT_EQ(DashEdges(straight(1'000), dashes), DashEdges(straight(1'000), repeated)) << dashes;
        EXPECT_GT(DashEdges(straight(1'000), dashes), 0) << dashes;
    }
}

TEST(DrawingCost, CountsWhereTheEdgesOfAShapeCrossEachOther) {
    const std::pair<std::string, double> cases[] = {
        {Path("M10 10H90V90H10Z"), 0},
        {Path("M10 10L90 90H10L90 10Z"), 1},
        {Path("M50 0L79 90L2 35H98L21 90Z"), 5},
        {Path("M10 10H90V90H10Z M20 0V100"), 2},
        {Path("M10 10H90V90H10Z M20 0V100", R"(fill="none" stroke="#000")"), 8},  // Both sides of either.
        {Path("M0 0L50 100L100 0") + Path("M0 100L50 0L100 100"), 0},             // Shapes are apart.
        {R"(<circle cx="50" cy="50" r="40"/><circle cx="60" cy="50" r="40"/>)", 0},
    };
    for (const auto& [shape, crossings] : cases) EXPECT_DOUBLE_EQ(Measure(shape).crossings, crossings) << shape;
}

TEST(DrawingCost, CountsTheCrossingsOfManyEdgesThatShareTheirRows) {
    // Too many edges side by side to compare in pairs, all in one band of rows.
    const auto teeth = [](int count, double height) {
        std::string path = "M0 40";
        for (int i = 0; i < count; ++i) {
            path += fmt::format("L{} {}L{} 40", (i + 0.5) * 100 / count, 40 + height, (i + 1.0) * 100 / count);
        }
        return path + "V90H0Z";
    };
    EXPECT_DOUBLE_EQ(Measure(Path(teeth(8'000, 20))).crossings, 0);
    EXPECT_DOUBLE_EQ(Measure(Path(teeth(8'000, 20) + "M0 50L100 50.5")).crossings, 16'000);
    // A shape apart from them crosses none of their edges.
    EXPECT_DOUBLE_EQ(Measure(Path(teeth(8'000, 20)) + Path("M0 50L100 50.5", R"(fill="none" stroke="#000")")).crossings,
                     0);

    // 10,000 edges that only meet draw quickly at the largest size, and are quick to measure.
    const auto start = CpuClock::now();
    const std::string svg = fmt::format(R"(<svg width="100" height="100">{}</svg>)", Path(teeth(5'000, 10)));
    EXPECT_LT(MeasureDrawing(svg, 2'040, kMostSecondsToDraw).Seconds(), kMostSecondsToDraw);
    EXPECT_LT(CpuClock::now() - start, std::chrono::seconds(1));
}

TEST(DrawingCost, RefusesAPictureCutShortWhereItEnds) {
    const std::pair<std::string, std::int32_t> cases[] = {
        {"<svg width=\"9\" height=\"9\">\n<path d=\"M0 0L9 9\"/>\n</svg>\n", 0},
        {"<svg width=\"9\" height=\"9\">\n<path d=\"M0 0L9 9\"/>\n", 3},
        {"<svg width=\"9\" height=\"9\">\n<g>\n<path d=\"M0 0L9 9\"/>\n</svg>", 4},
        {"<svg width=\"9\" height=\"9\">\n<path d=\"M0 0L9", 2},
        {"<svg width=\"9\" height=\"9\">\n<path d=\"M0 0L9 9\"", 2},
        {"<svg width=\"9\" height=\"9\">\n<!-- a note\n", 2},
        {"<svg width=\"9\" height=\"9\"", 1},
    };
    for (const auto& [svg, line] : cases) EXPECT_EQ(FailingLine(svg), line) << svg;
    EXPECT_THAT([] { MeasureDrawing("<svg width=\"9\" height=\"9\">\n<g>\n", 100, kNoBound); },
                testing::ThrowsMessage<ContentError>(HasSubstr("cut short: its <g> of line 2 is not closed")));
}

TEST(DrawingCost, RefusesAtTheShapeThatCostsTooMuchWithoutReadingOn) {
    std::string zigzag = "M0 0";
    for (int i = 0; i < 50'000; ++i) zigzag += i % 2 ? "L100 0" : "L0 100";
    const std::string svg =
        fmt::format("<svg width=\"100\" height=\"100\">\n<rect width=\"9\" height=\"9\"/>\n{}\n{}\n", Path(zigzag),
                    std::string(1'000'000, ' '));

    const auto start = CpuClock::now();
    EXPECT_EQ(FailingLine(svg, kMostSecondsToDraw), 3);
    EXPECT_LT(CpuClock::now() - start, std::chrono::seconds(1));
    EXPECT_THAT([&] { MeasureDrawing(svg, 2'040, kMostSecondsToDraw); },
                testing::ThrowsMessage<ContentError>(
                    HasSubstr("expected a picture that draws in 0.4 s at 2040 × 2040 pixels, and by here this one "
                              "takes about")));
    // Its first shape alone is cheap.
    EXPECT_LT(MeasureDrawing(svg.substr(0, svg.find("<path")) + "</svg>", 2'040, kNoBound).Seconds(), 0.05);
}

TEST(DrawingCost, CountsWhatTheFileSetsBeyondItsShapesAndRefusesItAtOnce) {
    const auto stops = [](int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += fmt::format(R"(<stop offset="{}" stop-color="#F00"/>)", i / 1e5);
        return text;
    };
    // Empty, or each referring to the next.
    const auto gradients = [](int count, bool refers) {
        std::string text;
        for (int i = 0; i < count; ++i) {
            text += refers ? fmt::format(R"(<linearGradient id="h{}" xlink:href="#h{}"/>)", i, i + 1)
                           : fmt::format(R"(<linearGradient id="e{}"/>)", i);
        }
        return text;
    };
    std::string zigzag = "M0 0";
    for (int i = 0; i < 1'000; ++i) zigzag += fmt::format("L{} {}", i % 2 * 100, i * 0.1);
    std::string rects;
    for (int i = 0; i < 4'000; ++i) rects += R"svg(<rect width="0.1" height="0.1" fill="url(#g)"/>)svg";
    // Each of these took from half a second to two seconds to draw at 2040 pixels.
    const std::string pictures[] = {
        // Stops are put in order one by one as they are read, inside the gradient or after it.
        fmt::format(R"(<defs><linearGradient id="g">{}</linearGradient></defs>)", stops(100'000)),
        fmt::format(R"(<radialGradient id="g"/>{})", stops(100'000)),
        // Each fill with a gradient takes all its stops.
        fmt::format(R"(<defs><linearGradient id="g">{}</linearGradient></defs>{})", stops(10'000), rects),
        fmt::format(R"({}<defs><linearGradient id="g">{}</linearGradient></defs>)", rects, stops(10'000)),
        // Each fill with a gradient looks for it among all by name, and again for each that refers to another.
        fmt::format(R"(<linearGradient id="g"/>{}{})", gradients(100'000, false), rects),
        fmt::format(R"(<linearGradient id="g" xlink:href="#h0"/>{}{}{})", gradients(33, true), gradients(3'000, false),
                    rects),
        // Each dash is a stroke of its own.
        Path(zigzag, R"(fill="none" stroke="#000" stroke-width="0.25" stroke-dasharray="0.25")"),
        fmt::format(R"(<g stroke-dasharray="0.2 0.05 0.25"><path d="{}" fill="none" stroke="#000"/></g>)", zigzag),
    };
    for (const std::string& picture : pictures) {
        const std::string svg = fmt::format(R"(<svg width="100" height="100">{}</svg>)", picture);
        const auto start = CpuClock::now();
        EXPECT_THROW(MeasureDrawing(svg, 2'040, kMostSecondsToDraw), LineContentError) << picture.substr(0, 80);
        EXPECT_LT(CpuClock::now() - start, std::chrono::seconds(1)) << picture.substr(0, 80);
    }

    // What pictures ordinarily hold is cheap.
    const DrawingCost ordinary = Measure(
        R"(<defs><linearGradient id="g"><stop offset="0"/><stop offset="0.5"/><stop offset="1"/></linearGradient>)"
        R"svg(</defs><rect width="100" height="100" fill="url(#g)"/>)svg" +
            Path("M10 50A40 40 0 0 1 90 50", R"svg(fill="none" stroke="url(#g)" stroke-dasharray="4 2")svg"),
        2'040);
    EXPECT_DOUBLE_EQ(ordinary.stopPairs, 3);
    EXPECT_DOUBLE_EQ(ordinary.stopSteps, 6);
    EXPECT_DOUBLE_EQ(ordinary.gradientPixels, ordinary.pixels);  // Both fill and stroke have one.
    EXPECT_LT(ordinary.Seconds(), 0.1);
}

}  // namespace
}  // namespace Qwyn
