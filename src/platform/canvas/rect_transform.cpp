/*
 * Works out the rectangle of an object from its anchor, its size and its parent's rectangle, and
 * keeps the anchored position in step with the transform. `Of` climbs the parents up to the root
 * canvas and applies `Within` on the way back. Changes of position go through `Place`, which
 * compares both sides with what it last left to tell which one moved.
 */
#include "platform/canvas/rect_transform.h"

#include "platform/canvas/canvas.h"
#include "platform/content/fields.h"

namespace Qwyn {
namespace {

/// The corners of an anchor, as fractions of the parent.
Rect Fractions(Anchor anchor) {
    switch (anchor) {
        case Anchor::Stretch: return {{0, 0}, {1, 1}};
        case Anchor::Column: return {{0.5f, 0}, {0.5f, 1}};
        case Anchor::StretchBottom: return {{0, 0}, {1, 0}};
        // The point anchors rely on having the values of `Alignment`: `Right` is 5 in both, and
        // gives (5 % 3, 5 / 3) * 0.5 = (1, 0.5).
        default: return {Fraction(static_cast<Alignment>(anchor)), Fraction(static_cast<Alignment>(anchor))};
    }
}

Rect AroundParent(const SceneObject& object) {
    const Ref<SceneObject> parent = object.Parent();
    return parent ? RectTransform::Of(*parent) : Canvas::Area();
}

}  // namespace

void RectTransform::Describe(Fields<RectTransform>& fields) {
    fields.Add("anchor", &RectTransform::_anchor);
    fields.Add("position", &RectTransform::_position);
    fields.Add("size", &RectTransform::_size);
}

Rect RectTransform::Of(const SceneObject& object) {
    if (const Ref<Canvas> canvas = object.Get<Canvas>(); canvas && canvas->IsRoot()) return Canvas::Area();
    const Ref<RectTransform> own = object.Get<RectTransform>();
    return own ? own->Within(AroundParent(object)) : AroundParent(object);
}

Rect RectTransform::OnScreen(const SceneObject& object) { return Of(object).Bounds(object.Pose().World()); }

Vec2 RectTransform::AnchoredPosition() {
    Place(AroundParent(Object()));
    return _position;
}

void RectTransform::SetAnchoredPosition(Vec2 position) { MoveTo(position, AroundParent(Object())); }

// A point anchor spans nothing and stores the size itself; `Stretch` in a parent 400 wide stores
// -100 for a width of 300.
void RectTransform::SetSize(Vec2 size) { _size = size - Span(AroundParent(Object())).Size(); }

Rect RectTransform::Within(const Rect& parent) const {
    // The pivot is the origin: 100 by 40 about its centre runs from (-50, -20) to (50, 20). A
    // negative size becomes 0.
    return Rect().Align(glm::max(Span(parent).Size() + _size, Vec2(0)), Pivot());
}

void RectTransform::Place(const Rect& parent) {
    const Vec2 origin = Span(parent).At(Pivot());
    const Vec3 local = Pose().LocalPosition();
    // The transform is written only on a change: outside a fixed step, a write would end its smooth drawing.
    if (Vec2(local) != _placedLocal) {
        _position = Vec2(local) - origin;
    } else if (origin != _placedOrigin || _position != _placedPosition) {
        Pose().SetLocalPosition(Vec3(origin + _position, local.z));
    }
    _placedOrigin = origin;
    _placedPosition = _position;
    _placedLocal = Pose().LocalPosition();
}

void RectTransform::Cover(const Rect& area, const Rect& parent) {
    const Rect span = Span(parent);
    _size = area.Size() - span.Size();
    MoveTo(area.At(Pivot()) - span.At(Pivot()), parent);
}

void RectTransform::OnCreate() { Place(AroundParent(Object())); }

Vec2 RectTransform::Pivot() const { return Fractions(_anchor).Center(); }

void RectTransform::MoveTo(Vec2 position, const Rect& parent) {
    // A move made through the transform has to be taken up first, or the second `Place` would see
    // it and overwrite the new position.
    Place(parent);
    _position = position;
    Place(parent);
}

Rect RectTransform::Span(const Rect& parent) const {
    if (_anchor == Anchor::Column) {
        return parent.Align({std::min(parent.Size().x, Canvas::kReferenceSize.x), parent.Size().y}, Vec2(0.5f));
    }
    const Rect fractions = Fractions(_anchor);
    return {parent.At(fractions.min), parent.At(fractions.max)};
}

}  // namespace Qwyn
