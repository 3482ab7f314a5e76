/*
 * Wraps a frame buffer with one RGBA colour picture that can be filled from a texture, drawn into
 * and read back. Bind, CopyFrom and ReadInto work through the device's bindings and leave them
 * changed.
 */
#include "platform/render/render_target.h"

#include "platform/render/frame_buffer.h"
#include "platform/runtime/errors.h"

namespace Qwyn {

RenderTarget::RenderTarget(std::int32_t width, std::int32_t height)
    : _width(Texture::CheckedSide(width)), _height(Texture::CheckedSide(height)) {
    Graphics::RequireContext();
    _buffer = std::make_unique<FrameBuffer>(FrameBuffer::Layout{width, height, GL_RGBA8});
}

// Stands here because the header only declares FrameBuffer, and a unique_ptr needs the whole type
// to delete it.
RenderTarget::~RenderTarget() = default;

void RenderTarget::Bind() const { _buffer->Bind(); }

void RenderTarget::CopyFrom(const Texture& source) {
    // The texture's own copy on the device is premultiplied, which would darken translucent pixels.
    const FrameBuffer straight({source.Width(), source.Height(), GL_RGBA8});
    straight.BindColor(0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, source.Width(), source.Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                    source.Pixels().data());
    Gl::ResetState();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, *_buffer);
    glBlitFramebuffer(0, 0, source.Width(), source.Height(), 0, 0, _width, _height, GL_COLOR_BUFFER_BIT,
                      source.Filter() == FilterMode::Point ? GL_NEAREST : GL_LINEAR);
}

void RenderTarget::ReadInto(Texture& texture) const {
    // A texture of another size fails before a binding is changed or a pixel is read.
    if (texture.Width() != _width) throw ArgumentOutOfRange("width", texture.Width());
    if (texture.Height() != _height) throw ArgumentOutOfRange("height", texture.Height());
    Bind();
    FrameBuffer::ReadBound(texture);
}

}  // namespace Qwyn
