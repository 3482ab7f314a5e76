#include "platform/storage/module.h"

namespace Qwyn {

Module StorageModule() { return {}; }

}  // namespace Qwyn
