/*
 * Starts the engine on the shipped assets with a scratch folder for its data, runs the chosen
 * benchmarks and shuts the engine down. Errors are echoed to stderr, and the log's state decides
 * the exit code.
 */
#include <benchmark/benchmark.h>

#include <cstdio>

#include "app/modules.h"
#include "platform/runtime/application.h"
#include "platform/runtime/log.h"
#include "support/paths.h"
#include "support/scratch_folder.h"

using namespace Qwyn;

/// All benchmarks share one headless engine layer, so each destroys what it has made.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Declared first so that the folder outlasts the engine, which is shut down before main()
    // returns.
    const ScratchFolder dataFolder;
    Application::Info = {.assetsFolder = ShippedAssets(), .dataFolder = dataFolder.Path()};
    EngineLog::Written.Subscribe([](Severity severity, std::string_view line) {
        // The copy adds the terminating zero that `%s` needs and a string_view need not have.
        if (severity >= Severity::Error) std::fprintf(stderr, "%s\n", std::string(line).c_str());
    });

    Engine::Start(ModulesWithoutBoot());
    benchmark::RunSpecifiedBenchmarks();
    Engine::Shutdown();
    return EngineLog::HasFailed() ? EXIT_FAILURE : EXIT_SUCCESS;
}
