/*
 * Holds the process's one current quality level, as an index into a fixed table, and its one set
 * of render counts, which callers change in place.
 */
#include "platform/render/render_settings.h"

#include <iterator>

#include "platform/runtime/errors.h"

namespace Qwyn {
namespace {

constexpr QualityLevel kLevels[] = {{.name = "Low"},
                                    {.name = "Medium", .filtersEdges = true, .shadowMapSize = 768},
                                    {.name = "High", .samples = 4, .shadowMapSize = 1024, .softensShadows = true}};

std::int32_t currentLevel = std::ssize(kLevels) - 1;

}  // namespace

std::span<const QualityLevel> QualitySettings::Levels() { return kLevels; }

std::int32_t QualitySettings::Level() { return currentLevel; }

void QualitySettings::SetLevel(std::int32_t level) {
    // Refused before the assignment, so currentLevel stays a valid index, which Current() relies
    // on without a check.
    if (level < 0 || level >= std::ssize(kLevels)) throw ArgumentOutOfRange("qualityLevel", level);
    currentLevel = level;
}

RenderStats& RenderStats::Last() {
    static RenderStats stats;
    return stats;
}

}  // namespace Qwyn
