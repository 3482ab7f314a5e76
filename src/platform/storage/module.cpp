/*
 * Ties the open save to the application's life: a pause flushes it, and shutdown flushes and then
 * closes it.
 */
#include "platform/storage/module.h"

#include "platform/runtime/application.h"
#include "platform/storage/save_file.h"

namespace Qwyn {
namespace {

// Resuming writes nothing, nor does a pause before the save is first used.
void FlushOnPause() {
    Application::PauseChanged.Subscribe([](bool paused) {
        if (paused) SaveFile::FlushCurrent();
    });
}

}  // namespace

Module StorageModule() { return {.subsystemRegistration = FlushOnPause, .shutdown = SaveFile::CloseCurrent}; }

}  // namespace Qwyn
