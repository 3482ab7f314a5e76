#pragma once

#include <cstdint>
#include <vector>

#include "platform/canvas/atlas.h"
#include "platform/canvas/graphic_walk.h"

namespace Qwyn {

class Font;
class Sprite;
class Texture;

/// Gathers the rectangles of one frame and draws them in as few calls as their textures and clips allow. It needs the
/// graphics context.
class Painter {
public:
    Painter();

    void BeginFrame();
    void EndFrame();

    /// What is painted from now on lies in the space of `placement`.
    void SetUp(const Placement& placement, const Surroundings& around);

    /// Pixels to a unit that pictures are rasterised for. It moves in whole steps as an object's scale changes.
    float Density() const { return _density; }
    /// The nearest point that falls on the corner of a pixel, unless the space is turned or scaled between steps.
    Vec2 Snap(Vec2 point) const;
    /// Whether any of the rectangle would be seen.
    bool Shows(const Rect& rect) const;

    const Atlas::Entry& SpriteEntry(const Sprite& sprite, float widthInPixels);
    /// `size` and `spread` are in pixels.
    const Atlas::Entry& GlyphEntry(const Font& font, char32_t character, float size, float spread);

    void Fill(const Rect& rect, Color color);
    /// `part` is in fractions of the entry.
    void Draw(const Atlas::Entry& entry, const Rect& part, const Rect& rect, Color color);
    void Draw(const Texture& texture, const Rect& rect, Color color);

private:
    struct Vertex {
        Vec2 position;
        Vec2 uv;
        Pixel color;
    };

    /// What all rectangles of one draw call share.
    struct Source {
        friend bool operator==(const Source&, const Source&) = default;

        const Atlas::Page* page = nullptr;
        const Texture* texture = nullptr;  ///< In place of a page.
        Rect clip;
    };

    struct Batch {
        Source source;
        GLint first = 0;
        GLsizei count = 0;
    };

    Vec2 ToScreen(Vec2 point) const { return _origin + _right * point.x + _up * point.y; }
    void AddQuad(const Source& source, const Rect& uv, const Rect& rect, Color color);

    Gl::Program _program;
    Gl::VertexArray _vertexArray;
    Gl::Buffer _buffer;
    Atlas _atlas;
    std::vector<Vertex> _vertices;
    std::vector<Batch> _batches;

    Vec2 _origin;
    Vec2 _right;
    Vec2 _up;
    Rect _clip;
    float _alpha = 1;
    float _density = 1;
    bool _isPixelExact = false;
};

}  // namespace Qwyn
