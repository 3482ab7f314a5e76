/*
 * Declares the function that hands the engine its audio module.
 */
#pragma once

#include "platform/runtime/engine.h"

namespace Qwyn {

Module AudioModule();

}  // namespace Qwyn
