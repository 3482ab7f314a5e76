#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace Qwyn {

struct QualityLevel {
    std::string_view name;
    std::int32_t samples = 1;        ///< For each pixel; more than one smooths edges.
    bool filtersEdges = false;       ///< Smooths them afterwards instead: less finely, for far less.
    std::int32_t shadowMapSize = 0;  ///< 0 draws no shadows.
    bool softensShadows = false;     ///< Four looks at the map in place of one.
};

/// "Low", "Medium" and "High". A run starts at the highest, but a window without a GPU one below.
class QualitySettings {
public:
    static std::span<const QualityLevel> Levels();
    static std::int32_t Level();
    /// A level that does not exist is an `ArgumentOutOfRange`.
    static void SetLevel(std::int32_t level);
    static const QualityLevel& Current() { return Levels()[Level()]; }
};

/// What holds for every scene.
struct RenderSettings {
    static inline bool Fog = true;
};

/// The switches of the render pipeline.
struct RenderPipeline {
    /// Sets a material up once for all the draws in a row that use it.
    static inline bool UseBatcher = true;
    /// Draws the renderers that share a mesh and a material in one call.
    static inline bool DynamicBatching = true;
    /// For cameras that leave this choice to the pipeline.
    static inline bool OpaqueTexture = false;
};

/// What the last picture of the world took, shadows included.
struct RenderStats {
    static RenderStats& Last();

    std::int32_t drawCalls = 0;
    std::int32_t materialSetups = 0;
    std::int64_t triangles = 0;
};

}  // namespace Qwyn
