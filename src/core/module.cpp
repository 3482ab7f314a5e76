#include "core/module.h"

#include "core/main_thread_dispatcher.h"
#include "core/on_start.h"
#include "platform/content/types.h"

namespace Qwyn {
namespace {

void RegisterTypes() {
    Types::Register<QwynDestroyOnStart,  //
                    QwynDisableOnStart>();
}

}  // namespace

Module CoreModule() { return {.registerTypes = RegisterTypes, .shutdown = QwynMainThreadDispatcherPlayMode::Shutdown}; }

}  // namespace Qwyn
