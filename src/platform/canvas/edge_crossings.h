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

/// Counts by sweeping down the rows, so that edges apart in rows are never compared. Counting stops, incomplete, after
/// `mostComparisons` pairs. Reorders the edges.
EdgeCrossings CountCrossings(std::vector<Edge>& edges, double mostComparisons);

}  // namespace Qwyn
