#include "ui/module.h"

#include "platform/content/types.h"
#include "ui/hud/emojis.h"
#include "ui/hud/particle.h"
#include "ui/hud/stars.h"

namespace Qwyn {
namespace {

void RegisterTypes() {
    Types::Register<QwynFxData>();
    Types::Register<QwynParticleUi>();
    Types::Register<QwynStar>();
}

}  // namespace

Module UiModule() { return {.registerTypes = &RegisterTypes}; }

}  // namespace Qwyn
