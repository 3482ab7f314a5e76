/*
 * Draws one camera's picture in stages. Plan gathers the camera, sun, sky and switches into a
 * Picture, which the later steps read. The sky goes first into an offscreen buffer, then Gather
 * sorts the active meshes into lists of casters, opaque and translucent surfaces, and each list is
 * drawn in turn. Copies of depth and colour are taken between the opaque and the translucent pass.
 * At the end the result goes to the framebuffer that was bound at the start. The lists, buffers
 * and programs are members that serve picture after picture.
 */
#include "platform/render/world_renderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "platform/render/render_settings.h"
#include "platform/runtime/application.h"

namespace Qwyn {
namespace {

/// Up to this radius a mesh receives no shadows: they would hardly show, and its many small triangles make them dear.
constexpr float kSmallMesh = 2;
/// Beyond this radius a mesh is fogged pixel by pixel and culled section by section, and not drawn with its like.
constexpr float kLargeMesh = 16;
/// The part of the shadow distance over which shadows fade out.
constexpr float kShadowFade = 0.25f;
// Stands in for the sun's rotation in a scene without one, so that surfaces are still lit from a
// direction.
const Vec3 kPlainSunAngles{55, -35, 0};

std::unique_ptr<WorldRenderer> shared;

// OpenGL limits a clear by the scissor box and the depth mask, so call this with the scissor test
// off and depth writes on.
void Clear(Color color) {
    glClearColor(color.r, color.g, color.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

/// For shaders that make the corners of the screen from the number of the vertex.
void CoverScreen() {
    // No vertex array is needed, as the shader reads no attributes. Culling is off so that the
    // winding of the strip does not matter.
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++RenderStats::Last().drawCalls;
}

/// The factor and the offset that take a depth to 0 at `start` and to 1 at `end`.
Vec2 Ramp(float start, float end) { return Vec2(1, -start) / std::max(end - start, 0.001f); }

/// The factors of a pixel's x and y, and the offset, that give how far its line of sight climbs over a unit of depth.
Vec3 Climb(const View& view) {
    // World up as the camera sees it. Its dot product with a line of sight of depth 1 is the
    // climb. Pixels run from 0 to the width, while the line needs -1 to 1, hence the factor 2 and
    // the subtracted slopes. For a level camera with a half extent of 0.5 and 1000 rows, y gets
    // 0.001 and the offset is -0.5, so row 500 is level.
    const Vec3 up = glm::conjugate(view.rotation) * kUp;
    const Vec2 slope = Vec2(up) * view.halfExtent;
    return {2.0f * slope / view.pixels, up.z - slope.x - slope.y};
}

/// The like, giving 0 at the horizon and 1 where the zenith's colour begins.
Vec3 SkyRise(const View& view, const Sky& sky) {
    // The climb is compared with sines of angles, and the span between the two sines is scaled to
    // 1.
    const float horizon = std::sin(glm::radians(sky.horizonAngle));
    const float span = std::sin(glm::radians(sky.horizonAngle + sky.gradientHeight)) - horizon;
    return (Climb(view) - Vec3(0, 0, horizon)) / span;
}

/// The like, giving 1 over the depth at which the line of sight meets the sea.
Vec3 SeaNearness(const View& view, const Sky& sky) {
    // An eye 10 above the sea whose line of sight climbs by -0.5 per unit meets the water at depth
    // 20, so this gives 0.05. At or below sea level, or without a sea, the zero vector tells
    // DrawSky that there is no sea to draw.
    const float height = view.position.y - sky.seaLevel;
    return sky.sea && height > 0 ? -Climb(view) / height : Vec3();
}

/// The lowest row of pixels in which such a function is positive anywhere.
float FirstRowOf(Vec3 function, Vec2 pixels) {
    // When the function does not grow upwards, as with a camera on its head, no row can be ruled
    // out, so the whole picture counts.
    if (!(function.y > 0)) return 0;
    // Solves for y at the side edge where the x term is largest. With factors 0 and 0.001 and
    // offset -0.5 the row is 500.
    return std::clamp(-(function.z + std::max(function.x * pixels.x, 0.0f)) / function.y, 0.0f, pixels.y);
}

FrameBuffer::Layout LayoutOf(const View& view, GLenum color, GLenum depth, std::int32_t samples = 1) {
    return {Saturate(view.pixels.x), Saturate(view.pixels.y), color, depth, samples};
}

}  // namespace

// After Release, the next call makes a new renderer with empty buffers and programs.
WorldRenderer& WorldRenderer::Shared() {
    if (!shared) shared = std::make_unique<WorldRenderer>();
    return *shared;
}

void WorldRenderer::Release() { shared.reset(); }

void WorldRenderer::DrawScreen() {
    Graphics::BindScreen();
    const Ref<Camera> camera = Camera::Main();
    // An empty window must not reach Plan, which divides the width by the height.
    if (camera && Screen::Width > 0 && Screen::Height > 0) return Shared().Draw(*camera, Screen::Width, Screen::Height);
    Gl::ResetState();
    Clear(kBlack);
}

void WorldRenderer::Draw(const Camera& camera, std::int32_t width, std::int32_t height) {
    const Ref<CameraData> ownSwitches = camera.Object().Get<CameraData>();
    const CameraData& switches = ownSwitches ? *ownSwitches : _plainSwitches;
    // The picture refers to the sun and sky and does not copy them, so it is meant for this one
    // call.
    const Picture picture = Plan(camera, switches, Vec2(width, height));
    RenderStats::Last() = {};
    Gl::ResetState();
    // With neither sky nor meshes, the bound framebuffer is cleared directly and the offscreen
    // buffer is not needed.
    if (!picture.hasSky && MeshRenderer::Active().Size() == 0) return Clear(camera.backgroundColor);

    // Must be read before the offscreen buffer is bound, for afterwards the caller's binding is
    // gone.
    GLint destination = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &destination);
    const FrameBuffer& world = FrameBuffer::Keep(
        _world, LayoutOf(picture.view, GL_RGB8, GL_DEPTH_COMPONENT24, QualitySettings::Current().samples));
    world.Bind();
    // The sky and the surfaces both draw with these uniforms, so they are set before either.
    _surfaces.SetScene(UniformsOf(picture));
    picture.hasSky ? DrawSky(picture) : Clear(camera.backgroundColor);
    // Flushing here lets the sky's pixels fill while this thread gathers the meshes.
    glFlush();

    Gather(picture);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Needs the casters that Gather has just found. The shadow map has its own target, so the
    // world is bound again afterwards.
    if (picture.shadows) {
        if (!_shadowMap) _shadowMap.emplace();
        _shadowMap->Draw(*picture.shadows, _casters, SurfaceShader::kShadowUnit);
        world.Bind();
    }
    DrawSurfaces(_opaque, DrawList::Order::GroundFirst);
    // Translucent surfaces are still tested against the opaque depth but write none, so they do
    // not cut holes in one another.
    glDepthMask(GL_FALSE);
    CopyForShaders(picture, world);
    glEnable(GL_BLEND);
    // Expects colours already multiplied by their alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawSurfaces(_translucent, DrawList::Order::BackToFront);

    Gl::ResetState();
    if (QualitySettings::Current().filtersEdges) {
        FilterEdges(world, picture.view.pixels, destination);
    } else if (!world.CopyTo(destination, GL_COLOR_BUFFER_BIT)) {
        // When the direct copy fails, the picture goes through a buffer with one sample. The
        // opaque copy can be overwritten for this, as the translucent surfaces that read it are
        // already drawn.
        const FrameBuffer& resolved = FrameBuffer::Keep(_colorCopy, LayoutOf(picture.view, GL_RGB8, GL_NONE));
        world.CopyTo(resolved, GL_COLOR_BUFFER_BIT);
        resolved.CopyTo(destination, GL_COLOR_BUFFER_BIT);
    }
    if (switches.renderPostProcessing) DrawVignette();
}

// Settles every choice that holds for the whole picture. Fog needs a sky, which holds its
// distances. The camera's own option for the opaque texture wins unless it defers to the pipeline.
WorldRenderer::Picture WorldRenderer::Plan(const Camera& camera, const CameraData& switches, Vec2 pixels) const {
    const Placement& pose = camera.Pose().Drawn();
    const Ref<Sun> sun = Sun::Current();
    const Ref<Sky> sky = Sky::Current();
    Picture picture{
        .view = {pose.position, pose.rotation, camera.HalfExtent(pixels.x / pixels.y), pixels, camera.nearClip,
                 camera.farClip},
        .sun = sun ? *sun : _plainSun,
        .sky = sky ? *sky : _plainSky,
        .sunRotation = sun ? sun->Pose().Drawn().rotation : Euler(kPlainSunAngles),
        .hasSky = static_cast<bool>(sky),
        .hasFog = sky && RenderSettings::Fog,
        .hasDepthTexture = switches.requiresDepthTexture,
        .hasOpaqueTexture = switches.requiresColorOption == CameraOverrideOption::UsePipelineSettings
                                ? RenderPipeline::OpaqueTexture
                                : switches.requiresColorOption == CameraOverrideOption::On,
    };
    const std::int32_t mapSize = QualitySettings::Current().shadowMapSize;
    if (sun && sun->shadowStrength > 0 && switches.renderShadows && mapSize > 0) {
        picture.shadows.emplace(picture.view, picture.sunRotation, sun->shadowDistance, mapSize);
    }
    return picture;
}

SceneUniforms WorldRenderer::UniformsOf(const Picture& picture) {
    const View& view = picture.view;
    const Sky& sky = picture.sky;
    const float shadowEnd = picture.sun.shadowDistance;
    // Without fog its ramp is all zeros, so the fog amount is 0 at any depth. With a shadow
    // distance of 40, shadows fade from 30 to 40, which gives the ramp 0.1 and -3.
    SceneUniforms uniforms{
        .worldToClip = view.WorldToClip(view.farClip),
        .eye = {view.position, 1},
        .toSun = {picture.sunRotation * -kForward, 0},
        .sunLight = picture.sun.color * picture.sun.intensity,
        .ambientAbove = sky.ambientAbove,
        .ambientBelow = sky.ambientBelow,
        .horizon = sky.horizon,
        .zenith = sky.zenith,
        .sea = sky.sea.value_or(sky.horizon),
        .skyRise = {SkyRise(view, sky), 0},
        .seaNearness = {SeaNearness(view, sky), 0},
        .fades = {picture.hasFog ? Ramp(sky.fogStart, sky.fogEnd) : Vec2(),
                  Ramp(shadowEnd * (1 - kShadowFade), shadowEnd)},
        .screen = {1.0f / view.pixels, view.nearClip, view.farClip},
    };
    if (const auto& shadows = picture.shadows) {
        // Clip space runs from -1 to 1 and a texture from 0 to 1, so each axis is halved and moved
        // by 0.5: -1 becomes 0, and 1 stays 1.
        uniforms.worldToShadow = glm::scale(glm::translate(Mat4(1), Vec3(0.5f)), Vec3(0.5f)) * shadows->WorldToClip();
        uniforms.shadow = {picture.sun.shadowStrength, shadows->TexelWidth(), 1.0f / shadows->MapSize(), 0};
    }
    return uniforms;
}

// Picks the shader variant, leaving out what would not show. A lit, opaque, untextured mesh of
// radius 20 with fog and shadows gets kShadowed and kPixelFog; at radius 10 it gets only
// kShadowed.
std::uint32_t WorldRenderer::FeaturesOf(const Picture& picture, const Material& material, float radius) {
    std::uint32_t features = 0;
    const bool showsShadows = material.receivesShadows && material.lit && radius > kSmallMesh;
    if (picture.shadows && showsShadows) {
        features |= SurfaceShader::kShadowed;
        if (QualitySettings::Current().softensShadows) features |= SurfaceShader::kSoftShadow;
    }
    if (material.fog && (material.texture || radius > kLargeMesh)) features |= SurfaceShader::kPixelFog;
    if (material.texture) features |= SurfaceShader::kTextured;
    // Soft edges and refraction read copies that are made after the opaque pass, so an opaque
    // surface can't use them.
    if (!material.translucent) return features;
    if (material.softEdge > 0 && picture.hasDepthTexture) features |= SurfaceShader::kSoftEdge;
    if (material.refraction > 0 && picture.hasOpaqueTexture) features |= SurfaceShader::kRefraction;
    return features | SurfaceShader::kTranslucent;
}

void WorldRenderer::Gather(const Picture& picture) {
    for (DrawList* list : {&_casters, &_opaque, &_translucent}) list->Clear();
    const Frustum frustum(picture.view.WorldToClip(picture.view.farClip));
    MeshRenderer::Active().ForEach([&](const MeshRenderer& renderer) { Gather(picture, frustum, renderer); });
}

void WorldRenderer::Gather(const Picture& picture, const Frustum& frustum, const MeshRenderer& renderer) {
    const Mesh* mesh = renderer.mesh.Get();
    if (!mesh || mesh->Sections().empty()) return;
    const Material& material = renderer.material ? *renderer.material : _plainMaterial;
    const Placement& pose = renderer.Pose().Drawn();
    // The largest axis keeps the bounding sphere around the mesh when the axes differ. A scale of
    // (1, -3, 2) gives 3, and its negative product marks the mesh as mirrored, which reverses the
    // winding of its triangles.
    const float scale = std::max({std::abs(pose.scale.x), std::abs(pose.scale.y), std::abs(pose.scale.z)});
    const bool isMirrored = pose.scale.x * pose.scale.y * pose.scale.z < 0;
    const bool casts = picture.shadows && renderer.castsShadows && !material.translucent;
    const float radius = mesh->Bounds().radius * scale;
    const std::uint32_t features = FeaturesOf(picture, material, radius);
    DrawList& list = material.translucent ? _translucent : _opaque;

    const auto add = [&](const Mesh::Section& section) {
        const BoundingSphere bounds{pose.Apply(section.bounds.center), section.bounds.radius * scale};
        const float depth = picture.view.DepthOf(bounds.center);
        // Judged by the nearest point of the sphere, so a mesh that reaches out of the full fog is
        // kept.
        const bool isLostInFog = picture.hasFog && material.fog && depth - bounds.radius > picture.sky.fogEnd;
        const bool isSeen = !isLostInFog && frustum.Touches(bounds);
        // Tested apart from isSeen, for a mesh outside the picture can still throw a shadow into
        // it.
        const bool isCaster = casts && picture.shadows->TakesShadowFrom(bounds);
        DrawList::Key key{&material, mesh, section.firstIndex, section.indexCount, features, isMirrored};
        // A driver finishes compiling a shader in its first draw. Let that be when the level appears, not in mid-run.
        const bool warmsUp = !_surfaces.IsCompiled(features);
        // An infinite or NaN depth has no place in an order by depth, so such a mesh is left out
        // even while warming up.
        if (!(isSeen || isCaster || warmsUp) || !std::isfinite(depth + bounds.radius)) return;

        const DrawList::Instance instance{glm::mat4x3(pose.Matrix()), Pixel::From(renderer.color)};
        if (isCaster) _casters.Add(key, instance, 0);
        // A surface wholly beyond the shadow distance takes the cheaper variant: at depth 50 with
        // radius 5, its nearest point at 45 lies past a distance of 40. While warming up the flags
        // stay, or a variant other than the one checked would be compiled.
        if (!warmsUp && depth - bounds.radius > picture.sun.shadowDistance) {
            key.features &= ~(SurfaceShader::kShadowed | SurfaceShader::kSoftShadow);
        }
        // Whatever still receives shadows counts as ground. Set after the flags are dropped, so
        // distant surfaces do not.
        key.isGround = key.features & SurfaceShader::kShadowed;
        if (isSeen || warmsUp) list.Add(key, instance, depth);
    };
    // Culling section by section pays only for a large mesh. A smaller one is added whole, as one
    // section that spans all its indices.
    if (radius > kLargeMesh) {
        std::ranges::for_each(mesh->Sections(), add);
    } else {
        add({0, static_cast<std::uint32_t>(mesh->Triangles().indices.size()), mesh->Bounds()});
    }
}

void WorldRenderer::DrawSurfaces(DrawList& list, DrawList::Order order) {
    const DrawList::Key* last = nullptr;
    for (const DrawList::Batch& batch : list.Prepare(order)) {
        const DrawList::Key& key = batch.key;
        // The ground has ended, so its pixels can start to fill while the other batches are
        // prepared.
        if (last && last->isGround && !key.isGround) glFlush();
        // Neighbouring batches with the same material and features share one setup, unless the
        // batcher is switched off.
        const bool isSetUp = last && last->material == key.material && last->features == key.features;
        if (!isSetUp || !RenderPipeline::UseBatcher) _surfaces.Use(key.features, *key.material);
        list.Draw(batch);
        last = &key;
    }
}

void WorldRenderer::DrawSky(const Picture& picture) {
    // Clearing costs far less than shading, and is enough below the horizon, or for the sea where no fog lies on it.
    const View& view = picture.view;
    const Sky& sky = picture.sky;
    const Vec3 nearness = SeaNearness(view, sky);
    const bool hasSea = nearness != Vec3();
    // As a nearness, the depth where fog begins. The difference below is positive where the sea
    // lies farther off than that. With fog from 50, an eye 10 up and the level camera of 1000 rows
    // and half extent 0.5, shading starts at row 300. Without fog the limit is 0, which gives the
    // horizon at row 500.
    const Vec3 clearSea(0, 0, picture.hasFog ? 1 / std::max(sky.fogStart, view.nearClip) : 0);
    const float firstRow = FirstRowOf(hasSea ? clearSea - nearness : SkyRise(view, sky), view.pixels);
    // Comes before the scissor test is enabled, as the rows below firstRow get their colour from
    // this alone. A sea was found, so sky.sea holds a value.
    Clear(hasSea ? *sky.sea : sky.horizon);

    glEnable(GL_SCISSOR_TEST);
    // The box may reach past the top of the picture, where nothing is drawn.
    glScissor(0, Saturate(firstRow), Saturate(view.pixels.x), Saturate(view.pixels.y));
    _surfaces.Use(SurfaceShader::kSky, _plainMaterial);
    CoverScreen();
    // Left on, the test would also cut the meshes and the buffer copies that follow.
    glDisable(GL_SCISSOR_TEST);
}

// A shader must not read the buffer it draws into, so it gets copies. They hold the sky and opaque
// surfaces only, and the world is bound again for the translucent ones.
void WorldRenderer::CopyForShaders(const Picture& picture, const FrameBuffer& world) {
    if (picture.hasDepthTexture) {
        const FrameBuffer& copy = FrameBuffer::Keep(_depthCopy, LayoutOf(picture.view, GL_NONE, GL_DEPTH_COMPONENT24));
        world.CopyTo(copy, GL_DEPTH_BUFFER_BIT);
        copy.BindDepth(SurfaceShader::kDepthUnit);
    }
    if (picture.hasOpaqueTexture) {
        const FrameBuffer& copy = FrameBuffer::Keep(_colorCopy, LayoutOf(picture.view, GL_RGB8, GL_NONE));
        world.CopyTo(copy, GL_COLOR_BUFFER_BIT);
        copy.BindColor(SurfaceShader::kOpaqueUnit);
    }
    world.Bind();
}

void WorldRenderer::FilterEdges(const FrameBuffer& world, Vec2 pixels, GLuint destination) {
    if (!_edgeFilter) _edgeFilter.emplace("edge_filter");
    glBindFramebuffer(GL_FRAMEBUFFER, destination);
    world.BindColor(0);
    _edgeFilter->Use();
    // The step from one pixel to the next in texture coordinates, such as 1/540 for a width of
    // 540.
    glUniform2f(_edgeFilter->Uniform("pixelSize"), 1 / pixels.x, 1 / pixels.y);
    CoverScreen();
}

void WorldRenderer::DrawVignette() {
    if (!_vignette) _vignette.emplace("vignette");
    _vignette->Use();
    glEnable(GL_BLEND);
    // Multiplies what is in the bound framebuffer by the shader's colour: 0.8 under 0.5 becomes
    // 0.4, and white changes nothing.
    glBlendFunc(GL_ZERO, GL_SRC_COLOR);
    CoverScreen();
    glDisable(GL_BLEND);
}

}  // namespace Qwyn
