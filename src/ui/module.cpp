#include "ui/module.h"

namespace Qwyn {

Module UiModule() { return {}; }

}  // namespace Qwyn
