#pragma once

#include "platform/runtime/engine.h"

namespace Qwyn {

Module CoreModule();

}  // namespace Qwyn
