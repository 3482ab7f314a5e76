#include "core/module.h"

namespace Qwyn {

Module CoreModule() { return {}; }

}  // namespace Qwyn
