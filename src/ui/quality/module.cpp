#include "ui/quality/module.h"

namespace Qwyn {

Module QualityModule() { return {}; }

}  // namespace Qwyn
