#include "platform/canvas/edge_crossings.h"

#include <algorithm>

namespace Qwyn {
namespace {

double Turn(glm::dvec2 from, glm::dvec2 to, glm::dvec2 point) {
    const glm::dvec2 a = to - from, b = point - from;
    return a.x * b.y - a.y * b.x;
}

/// Whether the two cross at a point inside both.
bool Cross(const Edge& first, const Edge& second) {
    const double a = Turn(first.first, first.second, second.first), b = Turn(first.first, first.second, second.second);
    const double c = Turn(second.first, second.second, first.first),
                 d = Turn(second.first, second.second, first.second);
    return ((a > 0 && b < 0) || (a < 0 && b > 0)) && ((c > 0 && d < 0) || (c < 0 && d > 0));
}

double Top(const Edge& edge) { return std::min(edge.first.y, edge.second.y); }
double Bottom(const Edge& edge) { return std::max(edge.first.y, edge.second.y); }

}  // namespace

EdgeCrossings CountCrossings(std::vector<Edge>& edges, double mostComparisons) {
    std::ranges::sort(edges, {}, Top);
    EdgeCrossings count;
    std::vector<const Edge*> across;
    double comparisons = 0;
    for (const Edge& edge : edges) {
        std::erase_if(across, [&](const Edge* other) { return Bottom(*other) <= Top(edge); });
        comparisons += static_cast<double>(across.size());
        if (comparisons > mostComparisons) {
            count.isComplete = false;
            break;
        }
        for (const Edge* other : across) count.crossings += Cross(edge, *other);
        across.push_back(&edge);
        count.mostAcross = std::max(count.mostAcross, static_cast<double>(across.size()));
    }
    return count;
}

}  // namespace Qwyn
