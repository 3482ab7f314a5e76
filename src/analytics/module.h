/*
 * Declares the function that hands the analytics hooks to the engine.
 */
#pragma once

#include "platform/runtime/engine.h"

namespace Qwyn {

Module AnalyticsModule();

}  // namespace Qwyn
