/*
 * Compiles the surface shader in one variant for each set of features asked for, and sets a
 * material's values on it. SetScene fills one uniform buffer that the variants share through a
 * fixed binding point, so a change of variant does not call for it again.
 */
#include "platform/render/surface_shader.h"

#include <fmt/format.h>

#include <string>

#include "platform/render/render_settings.h"
#include "platform/runtime/time.h"

namespace Qwyn {
namespace {

constexpr GLuint kSceneBinding = 0;

std::string Defines(std::uint32_t features) {
    std::string defines;
    // A feature's bit is its index in kFeatureNames: 5 is 1 + 4 and defines SHADOWED and
    // TRANSLUCENT.
    for (std::size_t bit = 0; bit < std::size(SurfaceShader::kFeatureNames); ++bit) {
        if (features >> bit & 1) defines += fmt::format("#define {}\n", SurfaceShader::kFeatureNames[bit]);
    }
    return defines;
}

/// Kept below one texture, so that it stays exact however long the game runs.
float Scrolled(float speed) { return static_cast<float>(std::fmod(speed * Time::Now(), 1.0)); }

}  // namespace

SurfaceShader::Variant::Variant(std::uint32_t features) : program("surface", Defines(features)) {
    // glUniform1i acts on the program in use, so this comes first. The values stay with the
    // program and are set just once.
    program.Use();
    glUniformBlockBinding(program, glGetUniformBlockIndex(program, "Scene"), kSceneBinding);
    glUniform1i(program.Uniform("pattern"), kPatternUnit);
    glUniform1i(program.Uniform("shadowMap"), kShadowUnit);
    glUniform1i(program.Uniform("depthTexture"), kDepthUnit);
    glUniform1i(program.Uniform("opaqueTexture"), kOpaqueUnit);
}

void SurfaceShader::SetScene(const SceneUniforms& scene) {
    glBindBufferBase(GL_UNIFORM_BUFFER, kSceneBinding, _scene);
    glBufferData(GL_UNIFORM_BUFFER, sizeof scene, &scene, GL_STREAM_DRAW);
}

void SurfaceShader::Use(std::uint32_t features, const Material& material) {
    // The sum of features is the index, 0 to 255, and a variant is compiled at its first use.
    std::unique_ptr<Variant>& variant = _variants[features];
    if (!variant) variant = std::make_unique<Variant>(features);
    variant->program.Use();

    const Color tint = material.color;
    glUniform4f(variant->tint, tint.r, tint.g, tint.b, tint.a);
    glUniform4f(variant->finish, material.lit, material.lit ? material.gloss : 0, material.doubleSided, material.fog);
    glUniform2f(variant->seeThrough, material.softEdge, material.refraction);
    // The texture is dereferenced only under this flag, so whoever passes kTextured must have set
    // one.
    if (features & kTextured) {
        glUniform4f(variant->mapping, material.tiling.x, material.tiling.y, Scrolled(material.scroll.x),
                    Scrolled(material.scroll.y));
        material.texture->Bind(kPatternUnit, WrapMode::Repeat);
    }
    ++RenderStats::Last().materialSetups;
}

}  // namespace Qwyn
