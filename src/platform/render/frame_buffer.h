#pragma once

#include <cstdint>
#include <optional>

#include "platform/render/gl.h"

namespace Qwyn {

class Texture;

/// Colour, depth or both to draw into. With one sample a pixel they are textures, which shaders can read.
class FrameBuffer {
public:
    struct Layout {
        friend bool operator==(const Layout&, const Layout&) = default;

        std::int32_t width = 1;
        std::int32_t height = 1;
        GLenum color = GL_NONE;
        GLenum depth = GL_NONE;
        std::int32_t samples = 1;
    };

    /// Leaves itself bound. Throws when the device cannot make it.
    explicit FrameBuffer(const Layout& layout);
    /// The buffer in `slot`, made anew unless it has this layout.
    static FrameBuffer& Keep(std::optional<FrameBuffer>& slot, const Layout& layout);

    /// Directs drawing to all of it.
    void Bind() const;
    void BindColor(std::int32_t unit) const { BindTexture(*_color.texture, unit); }
    void BindDepth(std::int32_t unit) const { BindTexture(*_depth.texture, unit); }
    /// Copies colour or depth to a framebuffer of the same size, and leaves that bound. False when the device refuses,
    /// as it does from many samples to another format.
    bool CopyTo(GLuint destination, GLbitfield what) const;

    /// Gives a texture the pixels of the bound framebuffer, from its bottom-left corner.
    static void ReadBound(Texture& texture);

    operator GLuint() const { return _name; }

private:
    struct Attachment {
        std::optional<Gl::Texture> texture;
        std::optional<Gl::Renderbuffer> renderbuffer;
    };

    static void BindTexture(GLuint texture, std::int32_t unit);
    Attachment Attach(GLenum point, GLenum format) const;

    Layout _layout;
    Gl::Framebuffer _name;
    Attachment _color;
    Attachment _depth;
};

}  // namespace Qwyn
