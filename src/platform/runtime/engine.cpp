/*
 * Runs the modules' hooks stage by stage around the life of the scenes. `Start` keeps its own copy
 * of the modules, which `Shutdown` walks backwards and then empties.
 */
#include "platform/runtime/engine.h"

#include <vector>

#include "platform/runtime/asset.h"
#include "platform/runtime/hooks.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/task.h"

namespace Qwyn {
namespace {

std::vector<Module> running;

// With modules A and B, one call runs A's hook and then B's; a null entry is skipped.
void RunHook(Module::Hook Module::*hook) {
    for (const Module& module : running) {
        if (module.*hook) Guarded(module.*hook);
    }
}

}  // namespace

void Engine::Start(std::span<const Module> modules) {
    running.assign(modules.begin(), modules.end());
    RunHook(&Module::registerTypes);
    RunHook(&Module::subsystemRegistration);
    RunHook(&Module::afterAssembliesLoaded);
    RunHook(&Module::beforeSplashScreen);
    RunHook(&Module::beforeSceneLoad);
    Scenes::OpenFirst();
    RunHook(&Module::afterSceneLoad);
}

void Engine::Shutdown() {
    // Quit hooks come first, while the scenes and their objects still exist.
    Hooks::Quit();
    Scenes::CloseAll();
    Task::DestroyAll();
    Asset::DestroyAll();
    std::ranges::reverse(running);
    RunHook(&Module::shutdown);
    running.clear();
}

}  // namespace Qwyn
