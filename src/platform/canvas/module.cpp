#include "platform/canvas/module.h"

namespace Qwyn {

Module CanvasModule() { return {}; }

}  // namespace Qwyn
