/*
 * Gives the engine one table with the boot's functions for the phases of start-up. Most entries
 * lead straight to QwynGameCore; registering types and the subsystem hook are gathered here, as
 * they concern several classes.
 */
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
    // QwynPacket itself is not listed, being abstract; its concrete kind LoadPacketBundle is.
    Types::Register<LoadPacketBundle>();
    Types::Register<QwynGameSettingsSo>();
    Types::Register<QwynHttpOpenButton>();
    Types::Register<QwynLoader>();
    Types::Register<QwynPacketLoader>();
    Types::Register<QwynSplashScreen>();
    Types::Register<QwynSplashScreenController>();
    Types::Register<QwynStartSplashController>();
    Types::Register<QwynUpdateGameButton>();
    Types::Register<QwynUserGameSettingsSo>();
    Types::Register<QwynUsesGameSettings>();
    Types::Register<QwynVersionShow>();
}

// The table has a single slot for this phase, so the three classes share it.
void SubsystemRegistration() {
    QwynGameCore::SubsystemRegistration();
    QwynGameSettingsCloud::SubsystemRegistration();
    QwynUsesGameSettings::SubsystemRegistration();
}

}  // namespace

Module BootModule() {
    // Designated initialisers must keep the order in which Module declares its members.
    return {.registerTypes = RegisterTypes,
            .subsystemRegistration = SubsystemRegistration,
            .afterAssembliesLoaded = QwynGameCore::AfterAssembliesLoaded,
            .beforeSplashScreen = QwynGameCore::BeforeSplashScreen,
            .beforeSceneLoad = QwynGameCore::BeforeSceneLoad,
            .afterSceneLoad = QwynGameCore::AfterSceneLoad};
}

}  // namespace Qwyn
