#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/scene.h"
#include "platform/runtime/task.h"

namespace Qwyn {

/// The first of the framework to run: it creates the boot singletons and loads the splash scene, where the loader
/// takes over.
class QwynGameCore final : public Component {
public:
    /// It only moves forward. There is no event: readers poll, or await `WaitLoadAll`.
    enum class CoreState : std::int32_t { Unknown, Starting, LoadedWaitSystems, LoadedAllSystems };

    static inline bool isDebugBuild = true;

    // What was open when play began in an editor. The game's loader restores it in place of the game scene.
    static inline bool isEditorStart = false;
    static inline std::string ActiveSceneNameInEditor;
    static inline std::vector<std::string> AdditionalScenesInEditor;

    /// Makes the boot end in this scene alone, as if it had been open in an editor. Call it before the engine starts.
    static void StartInScene(const std::string& sceneName);

    static CoreState State() { return _sState; }
    static void SetState(CoreState state);
    /// Does nothing in any state but `LoadedWaitSystems`.
    static void SetLoadedAllSystems();
    static Task WaitLoadAll();

    /// Logs an error and gives none before the core object exists.
    static Ref<QwynGameCore> Instance();
    static void Log(std::string_view message);

    // The five start-up hooks.
    static void SubsystemRegistration();
    static void AfterAssembliesLoaded();
    static void BeforeSplashScreen();
    static void BeforeSceneLoad();
    static void AfterSceneLoad();

private:
    static void InitInstance();
    static void CoreLoaded();
    static void InitSystems();

    static inline Ref<QwynGameCore> _sInstance;
    static inline CoreState _sState = CoreState::Unknown;
};

}  // namespace Qwyn
