#pragma once

#include "platform/runtime/engine.h"

namespace Qwyn {

Module BootModule();

}  // namespace Qwyn
