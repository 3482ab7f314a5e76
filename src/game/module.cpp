#include "game/module.h"

#include "game/game_loader.h"

Qwyn::Module GameModule() { return {.subsystemRegistration = PjGameLoader::SubsystemRegistration}; }
