#pragma once

#include "platform/runtime/engine.h"

namespace Qwyn {

Module UiModule();

}  // namespace Qwyn
