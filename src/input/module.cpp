#include "input/module.h"

namespace Qwyn {

Module InputModule() { return {}; }

}  // namespace Qwyn
