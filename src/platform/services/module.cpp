/*
 * Gives the engine the hooks of the services: one registers types, one puts a local back end
 * behind each of four SDK interfaces, and one closes the haptics at shutdown.
 */
#include "platform/services/module.h"

#include "platform/content/types.h"
#include "platform/services/adjust_sdk.h"
#include "platform/services/brezzo_sdk.h"
#include "platform/services/facebook_sdk.h"
#include "platform/services/game_analytics_sdk.h"
#include "platform/services/haptics.h"

namespace Qwyn {
namespace {

void RegisterTypes() {
    Types::Register<FacebookSettings>();
    Types::Register<GameAnalyticsComponent>();
    Types::Register<HapticsSwitch>();
}

// Until this has run, `Get` on these interfaces throws, unless something else was installed.
void InstallLocalBackEnds() {
    AdjustSdk::Install(MakeLocalAdjust());
    BrezzoSdk::Install(MakeLocalBrezzo());
    FacebookSdk::Install(MakeLocalFacebook());
    GameAnalyticsSdk::Install(MakeLocalGameAnalytics());
}

}  // namespace

Module ServicesModule() {
    return {.registerTypes = RegisterTypes, .subsystemRegistration = InstallLocalBackEnds, .shutdown = Haptics::Close};
}

}  // namespace Qwyn
