#include "platform/physics/module.h"

namespace Qwyn {

Module PhysicsModule() { return {}; }

}  // namespace Qwyn
