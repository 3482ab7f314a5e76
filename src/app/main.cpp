#include <fmt/format.h>

#include <random>

#include "app/modules.h"
#include "app/options.h"
#include "boot/game_core.h"
#include "platform/host/console.h"
#include "platform/host/folders.h"
#include "platform/host/host.h"
#include "platform/runtime/random.h"

using namespace Qwyn;
namespace fs = std::filesystem;

namespace {

constexpr const char* kProgramName = "tornado-runner";

/// Where an installation puts them, or else where the build links them: beside the executable.
fs::path ShippedAssets() {
    for (const fs::path& folder : {ExecutableFolder() / QWYN_INSTALLED_ASSETS, ExecutableFolder() / "assets"}) {
        if (fs::is_directory(folder)) return folder;
    }
    throw std::runtime_error("The game's assets are not beside it. Name their folder with --assets DIR.");
}

int Run(const Options& options, const fs::path& pictureFolder = {}) {
    Application::Info = {
        .identifier = "org.example.tornadorunner",
        .version = QWYN_VERSION,
        .platform = options.platform,
        .isDebugBuild = options.isDebugBuild,
        .isHeadless = options.isHeadless,
        .isScripted = options.script || options.isHeadless,
        .assetsFolder = fs::canonical(options.assetsFolder ? *options.assetsFolder : ShippedAssets()),
        .dataFolder = fs::absolute(options.dataFolder ? *options.dataFolder : UserDataFolder(kProgramName))};
    Screen::Width = options.width;
    Screen::Height = options.height;
    Random::Seed(options.seed ? *options.seed : std::random_device()());
    if (options.scene) QwynGameCore::StartInScene(*options.scene);

    return Host::Run(AllModules(), {"Tornado Runner", options.script, pictureFolder, options.printsStats});
}

/// Shows what there is to see to somebody who has no display, without touching their progress.
int RunDemo() {
    Console::Print("There is no display, so the game plays its first level by itself, without a window.");
    const fs::path folder = MakeTemporaryFolder(kProgramName);
    const Options options{
        .script = ShippedAssets() / "scripts/demo.txt", .dataFolder = folder / "data", .seed = 1, .isHeadless = true};

    const int status = Run(options, folder);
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
    if (const int* status = std::get_if<int>(&options)) return *status;
    return argc == 1 && !Host::HasDisplay() ? RunDemo() : Run(std::get<Options>(options));
} catch (const std::exception& error) {
    std::fprintf(stderr, "error: %s\n", error.what());
    return EXIT_FAILURE;
}
