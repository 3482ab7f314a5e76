#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/runtime/event.h"

namespace Qwyn {

enum class PlatformKind : std::int32_t { Desktop, Android, Ios, Editor };

/// What the host, or a test, tells the program about itself before the engine starts.
struct ApplicationInfo {
    std::string identifier;
    std::string version;
    PlatformKind platform = PlatformKind::Desktop;
    bool isDebugBuild = false;
    bool isHeadless = true;  ///< No window and no sound.
    bool isScripted = true;  ///< No person is at the controls, so links are logged and not opened.
    std::filesystem::path assetsFolder;
    std::filesystem::path dataFolder;  ///< Where progress is kept. It may not exist yet.
    bool keepsData = true;             ///< False for a data folder that goes with the run: nothing is kept after it.
};

/// The running program.
class Application {
public:
    static inline ApplicationInfo Info;

    /// Frames a second that the host paces to; 0 follows the display.
    static inline std::int32_t TargetFrameRate = 0;

    static bool IsPaused() { return _isPaused; }
    /// On a change, runs every `OnPause` and then raises `PauseChanged`.
    static void SetPaused(bool paused);
    static inline Event<bool> PauseChanged;

    /// The player has left the window, which has lost the focus or been minimised, or has come back. Away, the player
    /// pauses the application once it is playable; until then, what loads goes on loading.
    static void SetPlayerAway(bool isAway);
    /// Called once the game can be played: a player who is away pauses it from now on, at once if away already.
    static void SetPlayable();

    /// Asks the host to shut down in order after this frame.
    static void Quit() { _wantsToQuit = true; }
    static bool WantsToQuit() { return _wantsToQuit; }

    /// An end signal has come: the host shuts down in order after this frame, and work that may take long, such as
    /// rasterising pictures, is left undone so that the frame ends soon. Safe to call from a signal handler.
    static void SignalEnd() { _isEnding = true; }
    static bool IsEnding() { return _isEnding; }

private:
    static inline bool _isPaused = false;
    static inline bool _isPlayerAway = false;
    static inline bool _isPlayable = false;
    static inline bool _wantsToQuit = false;
    static inline std::atomic<bool> _isEnding = false;
};

/// The size of the picture in pixels, kept current by the host. The origin is bottom-left.
struct Screen {
    static inline std::int32_t Width = 540;
    static inline std::int32_t Height = 960;
};

}  // namespace Qwyn
