#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/render/gl.h"
#include "platform/render/material.h"

namespace Qwyn {

/// The uniform block `Scene` of shaders/surface.glsl, which explains its members.
struct SceneUniforms {
    Mat4 worldToClip;
    Mat4 worldToShadow;
    Vec4 eye;
    Vec4 toSun;
    Color sunLight;
    Color ambientAbove;
    Color ambientBelow;
    Color horizon;
    Color zenith;
    Color sea;
    Vec4 skyRise;
    Vec4 seaNearness;
    Vec4 fades;
    Vec4 shadow;
    Vec4 screen;
};

/// shaders/surface.glsl in the variants that are in use. A surface pays only for the features that it has.
class SurfaceShader {
public:
    /// A variant is any sum of these.
    enum Feature : std::uint32_t {
        kShadowed = 1,
        kTextured = 2,
        kTranslucent = 4,
        kSoftEdge = 8,
        kRefraction = 16,
        kPixelFog = 32,
        kSoftShadow = 64,
        kSky = 128
    };
    /// The name that the shader tests for each feature, by its bit.
    static constexpr std::string_view kFeatureNames[] = {"SHADOWED",   "TEXTURED",  "TRANSLUCENT", "SOFT_EDGE",
                                                         "REFRACTION", "PIXEL_FOG", "SOFT_SHADOW", "SKY"};
    enum TextureUnit : std::int32_t { kPatternUnit, kShadowUnit, kDepthUnit, kOpaqueUnit };

    void SetScene(const SceneUniforms& scene);
    bool IsCompiled(std::uint32_t features) const { return _variants[features] != nullptr; }
    void Use(std::uint32_t features, const Material& material);

private:
    struct Variant {
        explicit Variant(std::uint32_t features);

        Gl::Program program;
        GLint tint = program.Uniform("tint");
        GLint finish = program.Uniform("finish");
        GLint mapping = program.Uniform("mapping");
        GLint seeThrough = program.Uniform("seeThrough");
    };

    std::array<std::unique_ptr<Variant>, 2 * kSky> _variants;
    Gl::Buffer _scene;
};

}  // namespace Qwyn
