#include <benchmark/benchmark.h>

#include "platform/storage/save_file.h"
#include "platform/storage/save_store.h"

namespace Qwyn {
namespace {

/// One change of a saved value, as the game makes it: written through to the save's log before it returns. The log is
/// moved into the file every so often, and that wait for the disk is part of the figure.
void SaveStoreWrite(benchmark::State& state) {
    std::int32_t level = 0;
    for (auto _ : state) SaveStore::SetInt("Pj_level", ++level);
    SaveFile::CloseCurrent();
}
BENCHMARK(SaveStoreWrite)->Unit(benchmark::kMicrosecond);

/// A won level: its pay and the move to the next level, in one transaction.
void SaveStoreWin(benchmark::State& state) {
    std::int32_t level = 0;
    for (auto _ : state) {
        ++level;
        SaveStore::SetInts({{"Dx_Diamond", level * 5}, {"Pj_level", level}});
    }
    SaveFile::CloseCurrent();
}
BENCHMARK(SaveStoreWin)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Qwyn
