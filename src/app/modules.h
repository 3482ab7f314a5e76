#pragma once

#include <vector>

#include "platform/runtime/engine.h"

/// The modules of the engine layer, then those of the framework and of the game.
std::vector<Qwyn::Module> AllModules();

/// The engine layer with every class known to content but without boot, for tests and benchmarks of single parts.
std::vector<Qwyn::Module> ModulesWithoutBoot();
