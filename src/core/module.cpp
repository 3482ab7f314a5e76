#include "core/module.h"

#include "core/main_thread_dispatcher.h"
#include "core/on_start.h"
#include "core/test_aids.h"
#include "platform/content/types.h"

namespace Qwyn {
namespace {

void RegisterTypes() {
    Types::Register<QwynBehaviourTest1>();
    Types::Register<QwynDestroyOnStart>();
    Types::Register<QwynDisableOnStart>();
    Types::Register<QwynTestChildCount>();
    Types::Register<QwynTestUpdate>();
    Types::Register<TestFeedbacks>();
    Types::Register<VBDrawGizmo>();
}

}  // namespace

Module CoreModule() { return {.registerTypes = RegisterTypes, .shutdown = QwynMainThreadDispatcherPlayMode::Shutdown}; }

}  // namespace Qwyn
