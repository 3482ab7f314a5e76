/*
 * Makes framebuffers from a layout, binds them, copies between them and reads them back. The
 * constructor attaches colour and depth through `Attach`, which picks textures or renderbuffers by
 * the sample count. These calls work through OpenGL's current bindings, so their order matters and
 * several leave a binding changed.
 */
#include "platform/render/frame_buffer.h"

#include <fmt/format.h>

#include <stdexcept>
#include <vector>

#include "platform/render/texture.h"

namespace Qwyn {

FrameBuffer::FrameBuffer(const Layout& layout) : _layout(layout) {
    // `Attach` and the check for completeness act on the bound framebuffer, so this must come
    // first.
    Bind();
    if (layout.color != GL_NONE) _color = Attach(GL_COLOR_ATTACHMENT0, layout.color);
    if (layout.depth != GL_NONE) _depth = Attach(GL_DEPTH_ATTACHMENT, layout.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error(
            fmt::format("The graphics device cannot draw {}x{} pixels", layout.width, layout.height));
    }
}

FrameBuffer& FrameBuffer::Keep(std::optional<FrameBuffer>& slot, const Layout& layout) {
    // A new layout destroys the old buffer before the new one is made, so references to the old
    // one end here. If the constructor throws, the slot is left empty.
    return slot && slot->_layout == layout ? *slot : slot.emplace(layout);
}

void FrameBuffer::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _name);
    glViewport(0, 0, _layout.width, _layout.height);
}

bool FrameBuffer::CopyTo(GLuint destination, GLbitfield what) const {
    const GLint width = _layout.width, height = _layout.height;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _name);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
    // Takes away an error recorded earlier, which would otherwise be blamed on the copy.
    glGetError();
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, what, GL_NEAREST);
    // Drawing already goes to the destination; now reading does too, so `ReadBound` can follow
    // directly.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, destination);
    return glGetError() == GL_NO_ERROR;
}

void FrameBuffer::ReadBound(Texture& texture) {
    // One factor is widened first, so the product is not computed in 32 bits.
    std::vector<Pixel> pixels(static_cast<std::size_t>(texture.Width()) * texture.Height());
    glReadPixels(0, 0, texture.Width(), texture.Height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    texture.SetPixels(std::move(pixels));
}

void FrameBuffer::BindTexture(GLuint texture, std::int32_t unit) {
    // The unit stays active afterwards, so later texture calls act on it.
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
}

FrameBuffer::Attachment FrameBuffer::Attach(GLenum point, GLenum format) const {
    Attachment attachment;
    // A multisampled attachment has no texture, so `BindColor` and `BindDepth` must not be used on
    // it; `CopyTo` brings its pixels to a buffer that shaders can read.
    if (_layout.samples > 1) {
        glBindRenderbuffer(GL_RENDERBUFFER, attachment.renderbuffer.emplace());
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _layout.samples, format, _layout.width, _layout.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, point, GL_RENDERBUFFER, *attachment.renderbuffer);
    } else {
        BindTexture(attachment.texture.emplace(), 0);
        // This storage cannot be resized, so another size needs a new buffer, as `Keep` makes.
        glTexStorage2D(GL_TEXTURE_2D, 1, format, _layout.width, _layout.height);
        Gl::SetSampling(GL_NEAREST, GL_NEAREST);
        glFramebufferTexture2D(GL_FRAMEBUFFER, point, GL_TEXTURE_2D, *attachment.texture, 0);
    }
    return attachment;
}

}  // namespace Qwyn
