#pragma once

#include <cstdint>
#include <optional>

#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/environment.h"
#include "platform/render/frame_buffer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shadow_map.h"
#include "platform/render/surface_shader.h"
#include "platform/render/view.h"

namespace Qwyn {

/// Draws what a camera sees: the sky with its sea, shadows, opaque surfaces, translucent
/// surfaces from back to front, and the post effect.
///
/// A driver without a GPU prepares triangles on the calling thread and fills pixels on others, once it is flushed. So
/// what has many pixels and few triangles, the sky and then the ground, is drawn and flushed before all the rest.
class WorldRenderer {
public:
    /// Made on first use, which needs the context.
    static WorldRenderer& Shared();
    static void Release();

    /// The system of `Phase::DrawWorld`.
    static void DrawScreen();

    /// Fills the framebuffer that is bound, and leaves it bound.
    void Draw(const Camera& camera, std::int32_t width, std::int32_t height);

private:
    /// What holds for the picture being drawn.
    struct Picture {
        View view;
        const Sun& sun;
        const Sky& sky;
        Quat sunRotation;
        bool hasSky = false;
        bool hasFog = false;
        bool hasDepthTexture = false;
        bool hasOpaqueTexture = false;
        std::optional<ShadowVolume> shadows;
    };

    Picture Plan(const Camera& camera, const CameraData& switches, Vec2 pixels) const;
    static SceneUniforms UniformsOf(const Picture& picture);
    static std::uint32_t FeaturesOf(const Picture& picture, const Material& material, float radius);

    void Gather(const Picture& picture);
    void Gather(const Picture& picture, const Frustum& frustum, const MeshRenderer& renderer);
    void DrawSurfaces(DrawList& list, DrawList::Order order);
    void DrawSky(const Picture& picture);
    void CopyForShaders(const Picture& picture, const FrameBuffer& world);
    void FilterEdges(const FrameBuffer& world, Vec2 pixels, GLuint destination);
    void DrawVignette();

    DrawList _casters;
    DrawList _opaque;
    DrawList _translucent;
    SurfaceShader _surfaces;
    std::optional<ShadowMap> _shadowMap;
    std::optional<Gl::Program> _edgeFilter;
    std::optional<Gl::Program> _vignette;
    std::optional<FrameBuffer> _world;
    std::optional<FrameBuffer> _colorCopy;
    std::optional<FrameBuffer> _depthCopy;

    // These stand in where a scene has none of its own.
    const Material _plainMaterial{};
    const Sun _plainSun{};
    const Sky _plainSky{};
    const CameraData _plainSwitches{};
};

}  // namespace Qwyn
