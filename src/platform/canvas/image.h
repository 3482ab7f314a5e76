#pragma once

#include <cstdint>

#include "platform/canvas/graphic.h"
#include "platform/canvas/sprite.h"

namespace Qwyn {

class Texture;

/// A tinted sprite, or without one a rectangle of plain colour.
class Image final : public Graphic {
public:
    /// The side from which a partly filled image shows.
    enum class FillFrom : std::int32_t { Left, Bottom };

    static void Describe(Fields<Image>& fields);

    Image() : Graphic(true) {}

    /// "sprite" in content.
    Ref<Sprite> ShownSprite() const { return _sprite; }
    void SetSprite(Ref<Sprite> sprite) { _sprite = sprite; }

    /// How much of the image shows, kept within 0 to 1.
    float FillAmount() const { return Clamp01(_fillAmount); }
    void SetFillAmount(float amount) { _fillAmount = Clamp01(amount); }

    void Paint(Painter& painter, const Rect& rect) const override;

private:
    /// The part of `rect` that the fill leaves.
    Rect Filled(const Rect& rect) const;
    void PaintWhole(Painter& painter, Rect rect) const;
    /// `size` is that of the rectangle before it was snapped to pixels, which does not change as it moves.
    void PaintSliced(Painter& painter, const Rect& rect, Vec2 size) const;

    Ref<Sprite> _sprite;
    bool _preserveAspect = false;
    float _borderScale = 1;  ///< Of a sliced sprite. Borders also shrink, in proportion, where they would not fit.
    float _fillAmount = 1;
    FillFrom _fillFrom = FillFrom::Left;
};

/// A tinted texture: a video, or what a camera has drawn. Without one it shows nothing.
class RawImage final : public Graphic {
public:
    static void Describe(Fields<RawImage>& fields);

    RawImage() : Graphic(true) {}

    /// "texture" in content.
    Ref<Texture> ShownTexture() const { return _texture; }
    void SetTexture(Ref<Texture> texture) { _texture = texture; }

    void Paint(Painter& painter, const Rect& rect) const override;

private:
    Ref<Texture> _texture;
    bool _preserveAspect = false;
};

}  // namespace Qwyn
