#include "boot/module.h"

#include "boot/game_core.h"
#include "boot/game_settings.h"
#include "boot/loader.h"
#include "boot/packets.h"
#include "boot/settings_cloud.h"
#include "boot/user_settings.h"
#include "boot/version_and_links.h"
#include "platform/content/types.h"

namespace Qwyn {
namespace {

void RegisterTypes() {
    Types::Register<LoadPacketBundle,  //
                    QwynGameSettingsSo, QwynHttpOpenButton, QwynLoader, QwynPacketLoader, QwynUpdateGameButton,
                    QwynUserGameSettingsSo, QwynUsesGameSettings, QwynVersionShow>();
}

void SubsystemRegistration() {
    QwynGameCore::SubsystemRegistration();
    QwynGameSettingsCloud::SubsystemRegistration();
    QwynUsesGameSettings::SubsystemRegistration();
}

}  // namespace

Module BootModule() {
    return {.registerTypes = RegisterTypes,
            .subsystemRegistration = SubsystemRegistration,
            .afterAssembliesLoaded = QwynGameCore::AfterAssembliesLoaded,
            .beforeSplashScreen = QwynGameCore::BeforeSplashScreen,
            .beforeSceneLoad = QwynGameCore::BeforeSceneLoad,
            .afterSceneLoad = QwynGameCore::AfterSceneLoad};
}

}  // namespace Qwyn
