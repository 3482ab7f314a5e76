#include "platform/audio/module.h"

namespace Qwyn {

Module AudioModule() { return {}; }

}  // namespace Qwyn
