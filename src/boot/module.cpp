#include "boot/module.h"

namespace Qwyn {

Module BootModule() { return {}; }

}  // namespace Qwyn
