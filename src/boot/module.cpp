#include "boot/module.h"

#include "boot/game_core.h"
#include "boot/game_settings.h"
#include "boot/loader.h"
#include "boot/loading_window.h"
#include "boot/packets.h"
#include "boot/settings_cloud.h"
#include "boot/splash_screen.h"
#include "boot/user_settings.h"
#include "boot/version_and_links.h"
#include "platform/content/types.h"

namespace Qwyn {
namespace {

void RegisterTypes() {
    Types::Register<LoadPacketBundle,  //
                    QwynGameSettingsSo, QwynHttpOpenButton, QwynLoader, QwynPacketLoader, QwynSplashScreen,
                    QwynSplashScreenController, QwynStartSplashController, QwynUpdateGameButton, QwynUserGameSettingsSo,
                    QwynUsesGameSettings, QwynVersionShow>();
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
