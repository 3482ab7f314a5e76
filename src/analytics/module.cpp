#include "analytics/module.h"

namespace Qwyn {

Module AnalyticsModule() { return {}; }

}  // namespace Qwyn
