#include "meta/module.h"

namespace Qwyn {

Module MetaModule() { return {}; }

}  // namespace Qwyn
