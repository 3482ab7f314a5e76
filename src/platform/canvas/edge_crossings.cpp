#include "platform/canvas/edge_crossings.h"

#include <algorithm>
#include <span>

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

double XAt(const Edge& edge, double y) {
    const glm::dvec2 from = edge.first, to = edge.second;
    return from.x + (to.x - from.x) * (y - from.y) / (to.y - from.y);
}

/// Pairs that stand in the other order, sorting them as a side effect.
double Inversions(std::span<double> order, std::vector<double>& spare) {
    if (order.size() < 2) return 0;
    const std::size_t half = order.size() / 2;
    double count = Inversions(order.first(half), spare) + Inversions(order.subspan(half), spare);
    spare.clear();
    std::size_t left = 0, right = half;
    while (left < half && right < order.size()) {
        if (order[right] < order[left]) {
            count += static_cast<double>(half - left);
            spare.push_back(order[right++]);
        } else {
            spare.push_back(order[left++]);
        }
    }
    spare.insert(spare.end(), order.begin() + static_cast<std::ptrdiff_t>(left),
                 order.begin() + static_cast<std::ptrdiff_t>(half));
    spare.insert(spare.end(), order.begin() + static_cast<std::ptrdiff_t>(right), order.end());
    std::ranges::copy(spare, order.begin());
    return count;
}

/// Compares edges in pairs, which is quick while few of them share rows.
EdgeCrossings CountInPairs(std::vector<Edge>& edges, double mostComparisons) {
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

/// Between two rows where no edge begins or ends, two edges cross where their order across the rows changes. So this
/// counts, band by band, the pairs whose order differs at the band's top and its bottom. It is quick for many edges
/// that share a few bands, as a row of teeth does.
EdgeCrossings CountInBands(std::vector<Edge>& edges, double mostSteps) {
    std::erase_if(edges, [](const Edge& edge) { return Top(edge) == Bottom(edge); });
    std::ranges::sort(edges, {}, Top);
    std::vector<double> rows;
    for (const Edge& edge : edges) rows.insert(rows.end(), {Top(edge), Bottom(edge)});
    std::ranges::sort(rows);
    rows.erase(std::ranges::unique(rows).begin(), rows.end());

    EdgeCrossings count;
    std::vector<const Edge*> across;
    std::vector<std::pair<double, double>> ends;
    std::vector<double> order, spare;
    double steps = 0;
    auto next = edges.begin();
    for (std::size_t band = 0; band + 1 < rows.size(); ++band) {
        const double top = rows[band], bottom = rows[band + 1];
        std::erase_if(across, [&](const Edge* edge) { return Bottom(*edge) <= top; });
        for (; next != edges.end() && Top(*next) <= top; ++next) across.push_back(&*next);
        count.mostAcross = std::max(count.mostAcross, static_cast<double>(across.size()));
        steps += static_cast<double>(across.size());
        if (steps > mostSteps) {
            count.isComplete = false;
            break;
        }
        ends.clear();
        for (const Edge* edge : across) ends.emplace_back(XAt(*edge, top), XAt(*edge, bottom));
        // Edges that meet at the top, and part, do not cross.
        std::ranges::sort(ends);
        order.clear();
        for (const auto& [atTop, atBottom] : ends) order.push_back(atBottom);
        count.crossings += Inversions(order, spare);
    }
    return count;
}

/// How many pairs of edges share rows: as many as comparing in pairs would compare.
double PairsThatShareRows(const std::vector<Edge>& edges) {
    std::vector<double> tops, bottoms;
    for (const Edge& edge : edges) {
        tops.push_back(Top(edge));
        bottoms.push_back(Bottom(edge));
    }
    std::ranges::sort(tops);
    std::ranges::sort(bottoms);
    // Each edge shares rows with those above it that end below its top.
    double pairs = 0;
    for (std::size_t above = 0; above < tops.size(); ++above) {
        const auto ended = std::ranges::upper_bound(bottoms, tops[above]) - bottoms.begin();
        pairs += std::max(static_cast<double>(above) - static_cast<double>(ended), 0.0);
    }
    return pairs;
}

}  // namespace

EdgeCrossings CountCrossings(std::vector<Edge>& edges, double mostComparisons) {
    if (PairsThatShareRows(edges) <= mostComparisons) return CountInPairs(edges, mostComparisons);
    // Each edge of a band is sorted and merged, which takes about as long as this many comparisons.
    constexpr double kComparisonsPerEdgeOfABand = 20;
    return CountInBands(edges, mostComparisons / kComparisonsPerEdgeOfABand);
}

}  // namespace Qwyn
