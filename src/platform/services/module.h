/*
 * Declares the function that hands the services' hooks to the engine.
 */
#pragma once

#include "platform/runtime/engine.h"

namespace Qwyn {

Module ServicesModule();

}  // namespace Qwyn
