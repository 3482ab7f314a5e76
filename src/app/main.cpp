/*
 * Starts the game from the command line. It reads the options, settles where assets and progress
 * live, fills in the global application, screen and random state, and then hands the modules to
 * the host. Started with no arguments and no display, it plays a scripted demo without a window
 * instead. A std::exception that leaves any of these steps ends in main as a line on stderr and a
 * failure status.
 */
#include <fmt/format.h>

#include <optional>
#include <random>

#include "app/modules.h"
#include "app/options.h"
#include "boot/game_core.h"
#include "platform/host/console.h"
#include "platform/host/folders.h"
#include "platform/host/host.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"

using namespace Qwyn;
namespace fs = std::filesystem;

namespace {

constexpr const char* kProgramName = "tornado-runner";

/// Where an installation puts them, or else where the build links them: beside the executable.
fs::path ShippedAssets() {
    for (const fs::path& folder : {ExecutableFolder() / QWYN_INSTALLED_ASSETS, ExecutableFolder() / "assets"}) {
        // is_directory follows symbolic links, so a linked folder counts too.
        if (fs::is_directory(folder)) return folder;
    }
    throw std::runtime_error("The game's assets are not beside it. Name their folder with --assets DIR.");
}

/// The user's folder, named in the log when it is not the usual one. Without one, a folder that goes with the run.
fs::path DefaultDataFolder(std::optional<fs::path>& unkept) {
    if (const std::optional<UserDataFolder> user = FindUserDataFolder(kProgramName)) {
        if (!user->isUsual) EngineLog::Info(fmt::format("Progress is kept in {}", user->folder.string()));
        return user->folder;
    }
    EngineLog::Warning(
        "There is no folder to keep progress in: neither XDG_DATA_HOME nor HOME names one, and the user database "
        "gives no home folder. The game plays on, but nothing is kept after it ends. --data-dir DIR names a folder.");
    // Setting `unkept` tells Run two things: that the data is not kept, and which folder to remove
    // at the end.
    unkept = MakeTemporaryFolder(kProgramName);
    return *unkept / "data";
}

int Run(const Options& options, const fs::path& pictureFolder = {}) {
    Console::ShowLog();
    std::optional<fs::path> unkept;
    // Must come before Application::Info is filled in, because it may set `unkept`, from which
    // keepsData is taken.
    const fs::path dataFolder = options.dataFolder ? *options.dataFolder : DefaultDataFolder(unkept);
    // canonical fails on an assets folder that does not exist, while absolute accepts a data
    // folder that has yet to be made. A headless run counts as scripted even without a script.
    Application::Info = {.identifier = "org.example.tornadorunner",
                         .version = QWYN_VERSION,
                         .platform = options.platform,
                         .isDebugBuild = options.isDebugBuild,
                         .isHeadless = options.isHeadless,
                         .isScripted = options.script || options.isHeadless,
                         .assetsFolder = fs::canonical(options.assetsFolder ? *options.assetsFolder : ShippedAssets()),
                         .dataFolder = fs::absolute(dataFolder),
                         .keepsData = !unkept};
    Screen::Width = options.width;
    Screen::Height = options.height;
    // The test is for presence, not value, so a seed of 0 is used like any other.
    Random::Seed(options.seed ? *options.seed : std::random_device()());
    if (options.scene) QwynGameCore::StartInScene(*options.scene);

    const int status = Host::Run(AllModules(), {"Tornado Runner", options.script, pictureFolder, options.printsStats});
    if (unkept) fs::remove_all(*unkept);
    return status;
}

/// Shows what there is to see to somebody who has no display, without touching their progress.
int RunDemo() {
    Console::Print("There is no display, so the game plays its first level by itself, without a window.");
    const fs::path folder = MakeTemporaryFolder(kProgramName);
    // Because a data folder is named, Run neither looks for the user's folder nor removes anything
    // itself.
    const Options options{
        .script = ShippedAssets() / "scripts/demo.txt", .dataFolder = folder / "data", .seed = 1, .isHeadless = true};

    const int status = Run(options, folder);
    // Only the progress goes. The pictures lie in the folder above it and stay for the user.
    fs::remove_all(folder / "data");
    if (status == EXIT_SUCCESS) {
        Console::Print(fmt::format("Its pictures are in {}", folder.string()));
        Console::Print("To play it yourself, start it on a desktop. --help tells how to drive it by script.");
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) try {
    const std::variant<Options, int> options = ReadOptions(argc, argv);
    // A status in place of options means that the help or the error has been printed already.
    if (const int* status = std::get_if<int>(&options)) return *status;
    // Any argument at all rules out the demo: with --seed 3 and no display, Run is still called.
    return argc == 1 && !Host::HasDisplay() ? RunDemo() : Run(std::get<Options>(options));
} catch (const std::exception& error) {
    std::fprintf(stderr, "error: %s\n", error.what());
    return EXIT_FAILURE;
}
