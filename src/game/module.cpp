#include "game/module.h"

Qwyn::Module GameModule() { return {}; }
