/*
 * Names the content fields that drawn components share, and demands a Canvas above each of them in
 * the hierarchy.
 */
#include "platform/canvas/graphic.h"

#include "platform/canvas/canvas.h"
#include "platform/content/fields.h"

namespace Qwyn {

void Graphic::Describe(Fields<Graphic>& fields) {
    fields.Add("color", &Graphic::_color);
    fields.Add("raycastTarget", &Graphic::_raycastTarget);
    fields.NeedsAbove({Holding<Canvas>()});  // Which draws it.
}

}  // namespace Qwyn
