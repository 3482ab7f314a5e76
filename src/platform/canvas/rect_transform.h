#pragma once

#include <cstdint>

#include "platform/canvas/rect.h"
#include "platform/runtime/component.h"

namespace Qwyn {

/// Where a rectangle holds on to its parent's. The first nine are points; the others stretch with the parent.
enum class Anchor : std::int32_t {
    BottomLeft,
    Bottom,
    BottomRight,
    Left,
    Center,
    Right,
    TopLeft,
    Top,
    TopRight,
    Stretch,
    StretchBottom,
    Column,  ///< Centred, of full height, and never wider than `Canvas::kReferenceSize`.
};

/// The rectangle of an object on a canvas, in canvas units. It places the object's transform at its pivot, and takes
/// up any move that is made through the transform. An object without one has the rectangle of its parent.
class RectTransform final : public Component {
public:
    static void Describe(Fields<RectTransform>& fields);

    /// The rectangle of any object on a canvas, in that object's own space.
    static Rect Of(const SceneObject& object);
    /// The upright box around that rectangle, in screen pixels.
    static Rect OnScreen(const SceneObject& object);

    void SetAnchor(Anchor anchor) { _anchor = anchor; }

    /// From the anchor to the pivot.
    Vec2 AnchoredPosition();
    void SetAnchoredPosition(Vec2 position);

    /// The whole size, the part that stretches included.
    Vec2 Size() const { return Of(Object()).Size(); }
    void SetSize(Vec2 size);

    // For the canvas and the layouts, which know the parent's rectangle already.
    Rect Within(const Rect& parent) const;
    /// Brings the transform and the anchored position into agreement.
    void Place(const Rect& parent);
    /// Takes up exactly `area`, which lies in the parent's space.
    void Cover(const Rect& area, const Rect& parent);

private:
    void OnCreate() override;

    /// As fractions of the rectangle: the same point that the anchor is of the parent.
    Vec2 Pivot() const;
    void MoveTo(Vec2 position, const Rect& parent);
    /// The part of the parent that the anchor spans.
    Rect Span(const Rect& parent) const;

    Anchor _anchor = Anchor::Center;
    Vec2 _position;
    Vec2 _size;  ///< Added to the span of the anchor.

    // As `Place` last left them.
    Vec2 _placedOrigin;
    Vec2 _placedPosition;
    Vec2 _placedLocal;
};

}  // namespace Qwyn
