#include "platform/services/module.h"

namespace Qwyn {

Module ServicesModule() { return {}; }

}  // namespace Qwyn
