/*
 * Turns rectangles into textured triangles and draws them at the end of the frame. Between
 * BeginFrame and EndFrame, SetUp sets the space, clip and alpha for what follows, and what Fill
 * and Draw let through goes to AddQuad, which extends the last batch or opens a new one. The draw
 * calls wait for EndFrame, so the pages and textures in the batches must live until then, as only
 * pointers to them are kept.
 */
#include "platform/canvas/painter.h"

#include <cstddef>
#include <string_view>

#include "platform/canvas/canvas.h"
#include "platform/canvas/font.h"
#include "platform/canvas/sprite.h"
#include "platform/render/texture.h"
#include "platform/runtime/application.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/log.h"

namespace Qwyn {
namespace {

// The first part of an atlas key. Fonts count up from kFirstFont by their id, so it must stay
// last.
enum Kind : std::uint32_t { kPlain, kSprite, kFirstFont };

// At a canvas scale of 1, an object scaled to 1.3 keeps density 1 and one at 1.5 gets 2, so that
// small changes of scale do not rasterise pictures anew.
constexpr float kScaleForDoubleDensity = 1.4f;
constexpr float kGlyphStepsPerPixel = 8;

// Both 12 and 12.06 pixels give 96 steps, so near sizes share one glyph bitmap, made at the size
// that was asked for first.
std::uint32_t Steps(float pixels) { return Saturate<std::uint32_t>(std::round(pixels * kGlyphStepsPerPixel)); }

/// As the shipped shaders/canvas.glsl: with a mistake in that file, the status line still tells of it.
constexpr std::string_view kPlainCanvas = R"(
VARYING vec2 vUv;
VARYING vec4 vTint;
#ifdef VERTEX
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aTint;
uniform vec2 uScreenSize;
void main() {
    vUv = aUv;
    vTint = aTint;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vTint; }
#endif
)";

Gl::Program CanvasProgram() {
    try {
        return Gl::Program("canvas");
    } catch (const ContentError&) {
        EngineLog::UnhandledOnce(std::current_exception());
        return Gl::Program(Gl::Program::BuiltIn{.name = "the plain canvas shader", .source = kPlainCanvas});
    }
}

}  // namespace

Painter::Painter() : _program(CanvasProgram()) {
    glBindVertexArray(_vertexArray);
    // The attributes take their data from the buffer bound at the time, and the vertex array
    // remembers that.
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    Gl::SetAttribute(0, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, position));
    Gl::SetAttribute(1, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, uv));
    Gl::SetAttribute(2, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, color));
}

void Painter::BeginFrame() {
    _vertices.clear();
    _batches.clear();
    _atlas.BeginFrame();
    glActiveTexture(GL_TEXTURE0);
}

void Painter::EndFrame() {
    if (_batches.empty()) return;
    _program.Use();
    glUniform2f(_program.Uniform("uScreenSize"), static_cast<float>(Screen::Width), static_cast<float>(Screen::Height));
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data(),
                 GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    // Tints arrive multiplied by their alpha, as AddQuad leaves them; a source factor of alpha
    // would apply it twice.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    for (const auto& [source, first, count] : _batches) {
        if (source.texture) {
            source.texture->Bind();
        } else {
            glBindTexture(GL_TEXTURE_2D, source.page->texture);
        }
        const glm::ivec2 from = glm::round(source.clip.min);
        const glm::ivec2 to = glm::round(source.clip.max);
        glScissor(from.x, from.y, to.x - from.x, to.y - from.y);
        glDrawArrays(GL_TRIANGLES, first, count);
    }
    // Left on, the last clip would also cut what is drawn or cleared later.
    glDisable(GL_SCISSOR_TEST);
}

void Painter::SetUp(const Placement& placement, const Surroundings& around) {
    const Placement drawn = around.press.Apply(placement);
    _origin = drawn.position;
    _right = drawn.rotation * Vec3(drawn.scale.x, 0, 0);
    _up = drawn.rotation * Vec3(0, drawn.scale.y, 0);
    _clip = around.clip;
    _alpha = around.alpha;

    _density = Canvas::ScaleFactor();
    if (std::max(glm::length(_right), glm::length(_up)) > _density * kScaleForDoubleDensity) _density *= 2;
    constexpr float kTolerance = 1e-4f;
    _isPixelExact = glm::length(_right - Vec2(_density, 0)) + glm::length(_up - Vec2(0, _density)) < kTolerance;
}

Vec2 Painter::Snap(Vec2 point) const {
    // Rounds to the nearest pixel corner. The extra 0.001 sends 10.4995 to 11 just like 10.5, so
    // that rounding noise around a half does not make an edge jump.
    return _isPixelExact ? (glm::floor(ToScreen(point) + 0.501f) - _origin) / _density : point;
}

bool Painter::Shows(const Rect& rect) const {
    const Vec2 center = ToScreen(rect.Center());
    // Half the size of the upright box around the rectangle, which may be turned. The box can be
    // larger than the rectangle, so some that are out of sight still pass.
    const Vec2 reach = (glm::abs(_right) * rect.Size().x + glm::abs(_up) * rect.Size().y) * 0.5f;
    return !rect.IsEmpty() && !Rect{center - reach, center + reach}.Intersection(_clip).IsEmpty();
}

const Atlas::Entry& Painter::SpriteEntry(const Sprite& sprite, float widthInPixels) {
    const std::int32_t width =
        std::min(Saturate(std::round(sprite.IsSoft() ? sprite.Size().x : widthInPixels)), Bitmap::kMaxSide);
    return _atlas.Get({kSprite, sprite.Id(), static_cast<std::uint32_t>(width)},
                      [&] { return sprite.Rasterise(width); });
}

const Atlas::Entry& Painter::GlyphEntry(const Font& font, char32_t character, float size, float spread) {
    return _atlas.Get({kFirstFont + font.Id(), character, Steps(size), Steps(spread)},
                      [&] { return font.Rasterise(character, size, spread); });
}

void Painter::Fill(const Rect& rect, Color color) {
    const Atlas::Entry& white = _atlas.Get({kPlain}, [] {
        Bitmap dot(1, 1);
        dot.At(0, 0) = Pixel();
        return dot;
    });
    // Both corners are the middle of the single pixel, so filtering takes in no neighbour on the
    // page.
    Draw(white, {Vec2(0.5f), Vec2(0.5f)}, rect, color);
}

void Painter::Draw(const Atlas::Entry& entry, const Rect& part, const Rect& rect, Color color) {
    if (entry.page) AddQuad({entry.page, nullptr, _clip}, {entry.uv.At(part.min), entry.uv.At(part.max)}, rect, color);
}

void Painter::Draw(const Texture& texture, const Rect& rect, Color color) {
    AddQuad({nullptr, &texture, _clip}, {Vec2(0), Vec2(1)}, rect, color);
}

void Painter::AddQuad(const Source& source, const Rect& uv, const Rect& rect, Color color) {
    const float alpha = Clamp01(color.a * _alpha);
    const Pixel tint = Pixel::From({color.r * alpha, color.g * alpha, color.b * alpha, alpha});
    if (tint.a == 0 || !Shows(rect)) return;

    // Only the last batch may grow, as joining an earlier one would change what covers what:
    // sources A, B, A make three batches.
    if (_batches.empty() || _batches.back().source != source) {
        _batches.push_back({source, static_cast<GLint>(_vertices.size())});
    }
    for (const Vec2& corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 0), Vec2(1, 1), Vec2(0, 1)}) {
        _vertices.push_back({ToScreen(glm::mix(rect.min, rect.max, corner)), uv.At(corner), tint});
        ++_batches.back().count;
    }
}

}  // namespace Qwyn
