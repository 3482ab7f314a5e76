#include "platform/input/module.h"

namespace Qwyn {

Module DevicesModule() { return {}; }

}  // namespace Qwyn
