/*
 * Declares the module that adds device input to the frame loop.
 */
#pragma once

#include "platform/runtime/engine.h"

namespace Qwyn {

Module DevicesModule();

}  // namespace Qwyn
