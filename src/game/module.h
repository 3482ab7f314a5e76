/*
 * Declares the function that describes the game to the engine.
 */
#pragma once

#include "platform/runtime/engine.h"

Qwyn::Module GameModule();
