#include "platform/content/module.h"

namespace Qwyn {

Module ContentModule() { return {}; }

}  // namespace Qwyn
