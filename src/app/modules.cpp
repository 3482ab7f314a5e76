/*
 * Puts together the module lists that the program, tests and benchmarks start from, with the
 * engine layer ahead of the framework and game. The full list takes each module whole. The other
 * keeps only type registration and shutdown of the framework and game modules, and then adds one
 * input hook back.
 */
#include "app/modules.h"

#include "analytics/module.h"
#include "boot/module.h"
#include "core/module.h"
#include "game/module.h"
#include "input/module.h"
#include "meta/module.h"
#include "platform/audio/module.h"
#include "platform/canvas/module.h"
#include "platform/content/module.h"
#include "platform/input/module.h"
#include "platform/motion/module.h"
#include "platform/physics/module.h"
#include "platform/render/module.h"
#include "platform/services/module.h"
#include "platform/storage/module.h"
#include "ui/module.h"
#include "ui/quality/module.h"

using namespace Qwyn;

namespace {

std::vector<Module> EngineModules() {
    return {ContentModule(), StorageModule(), ServicesModule(), DevicesModule(), RenderModule(),
            CanvasModule(),  MotionModule(),  PhysicsModule(),  AudioModule()};
}

std::vector<Module> ProgramModules() {
    return {CoreModule(), BootModule(),    AnalyticsModule(), InputModule(),
            UiModule(),   QualityModule(), MetaModule(),      GameModule()};
}

}  // namespace

std::vector<Module> AllModules() {
    std::vector<Module> modules = EngineModules();
    // Appending keeps both orders: nine engine modules, then eight of the program, make 17.
    for (const Module& module : ProgramModules()) modules.push_back(module);
    return modules;
}

std::vector<Module> ModulesWithoutBoot() {
    std::vector<Module> modules = EngineModules();
    for (const Module& module : ProgramModules()) {
        // Hooks are picked by name, so one newly added to Module stays out of this list until it
        // is named here.
        modules.push_back({.registerTypes = module.registerTypes, .shutdown = module.shutdown});
    }
    // Not part of boot: no pointer action set can be read without the composite that this registers.
    modules.push_back({.afterSceneLoad = InputModule().afterSceneLoad});
    return modules;
}
