/*
 * Declares the module that flushes the save on pause and closes it at shutdown.
 */
#pragma once

#include "platform/runtime/engine.h"

namespace Qwyn {

Module StorageModule();

}  // namespace Qwyn
