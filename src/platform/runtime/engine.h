#pragma once

#include <span>

namespace Qwyn {

/// What one folder of the program brings to a run. Every entry is optional.
struct Module {
    using Hook = void (*)();

    /// Makes the module's components and assets known to content files.
    Hook registerTypes = nullptr;

    // The five start-up hooks, in their order.
    Hook subsystemRegistration = nullptr;
    Hook afterAssembliesLoaded = nullptr;
    Hook beforeSplashScreen = nullptr;
    Hook beforeSceneLoad = nullptr;
    Hook afterSceneLoad = nullptr;

    /// Runs when every object, coroutine and asset is gone, for the last module first.
    Hook shutdown = nullptr;
};

/// The beginning and the end of a run; each happens once in a process.
class Engine {
public:
    /// Runs each hook for all modules in turn, and opens the first scene, an empty one, before the last hook.
    static void Start(std::span<const Module> modules);

    /// Runs every `OnQuit`, destroys all objects, then the tasks that still wait, then the assets.
    static void Shutdown();
};

}  // namespace Qwyn
