/*
 * Declares the function that returns the input code's Module record.
 */
#pragma once

#include "platform/runtime/engine.h"

namespace Qwyn {

Module InputModule();

}  // namespace Qwyn
