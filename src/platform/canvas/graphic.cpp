#include "platform/canvas/graphic.h"

#include "platform/content/fields.h"

namespace Qwyn {

void Graphic::Describe(Fields<Graphic>& fields) {
    fields.Add("color", &Graphic::_color);
    fields.Add("raycastTarget", &Graphic::_raycastTarget);
}

}  // namespace Qwyn
