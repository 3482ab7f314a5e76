/*
 * Declares the one function through which the quality code is plugged in.
 */
#pragma once

#include "platform/runtime/engine.h"

namespace Qwyn {

Module QualityModule();

}  // namespace Qwyn
