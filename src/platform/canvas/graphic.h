#pragma once

#include "platform/canvas/rect.h"
#include "platform/runtime/color.h"
#include "platform/runtime/component.h"

namespace Qwyn {

class Painter;

/// Base of what is drawn in an object's rectangle.
class Graphic : public Component {
public:
    static void Describe(Fields<Graphic>& fields);

    /// "color" in content.
    Color Tint() const { return _color; }
    void SetTint(Color color) { _color = color; }

    /// Whether the pointer stops at this graphic's rectangle, be it visible or not.
    bool RaycastTarget() const { return _raycastTarget; }

    /// `rect` lies in the object's own space, for which the painter is set up.
    virtual void Paint(Painter& painter, const Rect& rect) const = 0;

protected:
    explicit Graphic(bool isRaycastTarget) : _raycastTarget(isRaycastTarget) {}

private:
    Color _color = kWhite;
    bool _raycastTarget;
};

}  // namespace Qwyn
