#pragma once

#include <cstdint>
#include <memory>

#include "platform/render/texture.h"

namespace Qwyn {

class FrameBuffer;

/// A picture on the graphics device that can be drawn into and read back.
class RenderTarget {
public:
    /// A side outside 1 to `Texture::kMaxSide` is an `ArgumentOutOfRange`.
    RenderTarget(std::int32_t width, std::int32_t height);
    ~RenderTarget();

    std::int32_t Width() const { return _width; }
    std::int32_t Height() const { return _height; }

    /// Directs drawing here.
    void Bind() const;
    /// Fills the target with the texture, scaled with the texture's own filter.
    void CopyFrom(const Texture& source);
    /// Gives the pixels to a texture of the same size.
    void ReadInto(Texture& texture) const;

private:
    std::int32_t _width;
    std::int32_t _height;
    std::unique_ptr<FrameBuffer> _buffer;
};

}  // namespace Qwyn
