#pragma once

#include <cstdint>
#include <string_view>

namespace Qwyn {

/// What rasterising an SVG picture costs, counted from its text before it is drawn.
///
/// The rasteriser fills each shape, and then its stroke, over the whole bitmap, scanline by scanline, and walks every
/// edge that a scanline crosses. So the cost is the bitmap's area for each fill or stroke, the rows that the edges
/// cross, and the number of edges, which it also keeps sorted. The file sets other counts too: the stops of each
/// gradient, which the reader puts in order one by one, the fills that blend them and look them up by name, and the
/// dashes of a stroke.
struct DrawingCost {
    std::int64_t segments = 0;   ///< Straight edges, with curves and arcs flattened and strokes outlined.
    double edgeRows = 0;         ///< Bitmap rows crossed by those edges, summed.
    std::int32_t passes = 0;     ///< Fills and strokes.
    double pixels = 0;           ///< Those of the bitmap that each of them may cover.
    double crossings = 0;        ///< Where two edges cross, which makes them trade places in the sorted list.
    double sortSteps = 0;        ///< Putting each edge into the sorted list of those that a row crosses, at worst.
    double crossingSteps = 0;    ///< Sorting that list again where edges cross, at worst.
    double stopPairs = 0;        ///< Pairs of stops of one gradient, which are put in order as they are read.
    double stopSteps = 0;        ///< Stops that the fills and strokes with a gradient may take, summed.
    double gradientPixels = 0;   ///< Those of `pixels` that a gradient paints.
    double gradientLookups = 0;  ///< Gradients that the fills and strokes with one look through for it, summed.

    /// Roughly the seconds of rasterising, from measurement on a desktop processor.
    double Seconds() const;
};

/// Seconds that rasterising a picture may take at the largest size that it is drawn in. The game's own sprites need
/// 0.15 s at most at the largest bitmap, and a small fraction of that at the sizes that the game shows them in.
inline constexpr double kMostSecondsToDraw = 0.4;

/// The picture's cost when it is rasterised with its longer side `longerSide` pixels long.
///
/// Throws `LineContentError` where the text is cut short, and where the cost first exceeds `mostSeconds`, so that such
/// a picture is refused at once rather than counted to its end.
DrawingCost MeasureDrawing(std::string_view svg, double longerSide, double mostSeconds);

/// Throws where `MeasureDrawing` does, and counts where edges cross only for a picture that would cost too much if
/// every pair of them crossed.
void CheckDrawing(std::string_view svg, double longerSide, double mostSeconds);

}  // namespace Qwyn
