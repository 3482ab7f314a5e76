/*
 * Paints sprites, plain colours and raw textures into their rectangles. Image::Paint picks one of
 * three ways: a plain fill, a whole sprite, or a sliced one in nine cells. Each way cuts its
 * output to the part that Filled leaves, by cropping and not by squeezing, so a partial fill shows
 * part of the picture at its full scale.
 */
#include "platform/canvas/image.h"

#include "platform/canvas/painter.h"
#include "platform/content/fields.h"
#include "platform/render/texture.h"

namespace Qwyn {
namespace {

/// The largest rectangle of those proportions in the middle of `rect`.
Rect Fitted(Vec2 proportions, const Rect& rect) {
    // Proportions of 200 by 100 in a 100 by 100 rectangle give 0.5 and 1; the smaller keeps both
    // sides inside, at 100 by 50.
    const Vec2 fit = rect.Size() / proportions;
    return rect.Align(proportions * std::min(fit.x, fit.y), Vec2(0.5f));
}

/// Draws `part` of the entry over `rect`, as far as that lies within `crop`.
void DrawCropped(Painter& painter, const Atlas::Entry& entry, const Rect& part, const Rect& rect, const Rect& crop,
                 Color color) {
    const Rect shown = rect.Intersection(crop);
    if (shown.IsEmpty()) return;
    // Turns a point of `rect` into the matching point of `part`, so that cropping to a quarter of
    // the width also reads just a quarter of `part`.
    const auto source = [&](Vec2 point) { return part.At((point - rect.min) / rect.Size()); };
    painter.Draw(entry, {source(shown.min), source(shown.max)}, shown, color);
}

}  // namespace

void Image::Describe(Fields<Image>& fields) {
    fields.Inherit<Graphic>();
    fields.Add("sprite", &Image::_sprite).Optional();
    fields.Add("preserveAspect", &Image::_preserveAspect);
    fields.Add("borderScale", &Image::_borderScale).Range(0.01, 100);
    fields.Add("fillAmount", &Image::_fillAmount).Range(0, 1);
    fields.Add("fillFrom", &Image::_fillFrom);
}

void Image::Paint(Painter& painter, const Rect& rect) const {
    if (FillAmount() == 0 || !painter.Shows(rect)) return;
    const Rect snapped{painter.Snap(rect.min), painter.Snap(rect.max)};
    if (!_sprite) {
        painter.Fill(Filled(snapped), Tint());
    } else if (_sprite->IsSliced()) {
        PaintSliced(painter, snapped, rect.Size());
    } else {
        PaintWhole(painter, _preserveAspect ? Fitted(_sprite->Size(), rect) : rect);
    }
}

Rect Image::Filled(const Rect& rect) const {
    return {rect.min, rect.At(_fillFrom == FillFrom::Left ? Vec2(FillAmount(), 1) : Vec2(1, FillAmount()))};
}

void Image::PaintWhole(Painter& painter, Rect rect) const {
    // The size is rounded by itself, not by snapping both corners, so that it does not change by a
    // pixel as the image moves.
    const Vec2 pixels = glm::round(rect.Size() * painter.Density());
    const Vec2 stretch = rect.Size() / _sprite->Size();
    // The larger stretch sets the resolution, so that neither axis runs short of pixels: 100 by 50
    // drawn at 100 by 100 asks for a width of 200 at density 1.
    const float width = _sprite->Size().x * std::max(stretch.x, stretch.y) * painter.Density();
    rect.min = painter.Snap(rect.min);
    rect.max = rect.min + pixels / painter.Density();
    DrawCropped(painter, painter.SpriteEntry(*_sprite, width), {Vec2(0), Vec2(1)}, rect, Filled(rect), Tint());
}

void Image::PaintSliced(Painter& painter, const Rect& rect, Vec2 size) const {
    const Vec2 low(_sprite->Border().x, _sprite->Border().y);
    const Vec2 high(_sprite->Border().z, _sprite->Border().w);
    const Vec2 room = size / (low + high);
    // Borders of 20 and 20 in a size of 30 give 0.75, at which they just fit. An axis without
    // borders divides by zero to infinity, which the minimum passes over.
    const float scale = std::min({_borderScale, room.x, room.y});
    const Atlas::Entry& entry = painter.SpriteEntry(*_sprite, _sprite->Size().x * scale * painter.Density());
    if (!entry.page) return;

    // The borders are cut at whole pixels of the bitmap, which then meet the screen's one for one.
    const Vec2 lowCut = glm::floor(low / _sprite->Size() * entry.size) / entry.size;
    const Vec2 highCut = glm::floor(high / _sprite->Size() * entry.size) / entry.size;
    const Vec2 whole = glm::round(_sprite->Size() * scale * painter.Density()) / painter.Density();
    const Vec2 innerMin = rect.min + lowCut * whole;
    const Vec2 cuts[] = {Vec2(0), lowCut, 1.0f - highCut, Vec2(1)};
    // The upper inner edge never falls below the lower one, or rounding could turn the middle cell
    // inside out.
    const Vec2 edges[] = {rect.min, innerMin, glm::max(innerMin, rect.max - highCut * whole), rect.max};
    const Rect crop = Filled(rect);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            const auto cell = [x, y](const Vec2* lines) {
                return Rect{{lines[x].x, lines[y].y}, {lines[x + 1].x, lines[y + 1].y}};
            };
            DrawCropped(painter, entry, cell(cuts), cell(edges), crop, Tint());
        }
    }
}

void RawImage::Describe(Fields<RawImage>& fields) {
    fields.Inherit<Graphic>();
    fields.Add("texture", &RawImage::_texture).Optional();
    fields.Add("preserveAspect", &RawImage::_preserveAspect);
}

void RawImage::Paint(Painter& painter, const Rect& rect) const {
    if (!_texture) return;
    painter.Draw(*_texture, _preserveAspect ? Fitted(Vec2(_texture->Width(), _texture->Height()), rect) : rect, Tint());
}

}  // namespace Qwyn
