#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "app/modules.h"
#include "platform/runtime/application.h"
#include "platform/runtime/log.h"

using namespace Qwyn;

/// All benchmarks share one headless engine layer, so each destroys what it has made.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const auto dataFolder = std::filesystem::temp_directory_path() / ("tornado-bench-" + std::to_string(getpid()));
    Application::Info = {.assetsFolder = QWYN_SHIPPED_ASSETS, .dataFolder = dataFolder};
    EngineLog::Written.Subscribe([](Severity severity, std::string_view line) {
        if (severity >= Severity::Error) std::fprintf(stderr, "%s\n", std::string(line).c_str());
    });

    Engine::Start(ModulesWithoutBoot());
    benchmark::RunSpecifiedBenchmarks();
    Engine::Shutdown();
    std::filesystem::remove_all(dataFolder);
    return EngineLog::HasFailed() ? EXIT_FAILURE : EXIT_SUCCESS;
}
