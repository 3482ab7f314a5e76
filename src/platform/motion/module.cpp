#include "platform/motion/module.h"

namespace Qwyn {

Module MotionModule() { return {}; }

}  // namespace Qwyn
