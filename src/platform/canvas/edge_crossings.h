#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/runtime/math.h"

namespace Qwyn {

/// A straight edge of an outline, in pixels.
using Edge = std::pair<glm::dvec2, glm::dvec2>;

struct EdgeCrossings {
    double crossings = 0;   ///< Pairs of edges that cross, not counting those that only meet at an end.
    double mostAcross = 0;  ///< The most edges that span one row.
    bool isComplete = true;
};

/// Counts by sweeping down the rows, so that edges apart in rows are never compared; where too many share rows, by the
/// change of their order from row to row instead. Counting stops, incomplete, after about `mostComparisons` pairs'
/// worth of work. Reorders the edges, and drops those that run along a row.
EdgeCrossings CountCrossings(std::vector<Edge>& edges, double mostComparisons);

}  // namespace Qwyn
