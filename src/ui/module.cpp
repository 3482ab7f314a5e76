/*
 * Bundles what the engine needs to take in the interface code: one function that registers its
 * types and one start hook, which belongs to QwynUiManager. UiModule only hands over the two
 * functions, so calling it registers nothing by itself. Plain classes such as QwynFXUi and
 * QwynStarPanel derive from neither Component nor Asset and have no entry in the list.
 */
#include "ui/module.h"

#include "platform/content/types.h"
#include "ui/frame_rate.h"
#include "ui/harness/test_ui.h"
#include "ui/hud/emojis.h"
#include "ui/hud/particle.h"
#include "ui/hud/stars.h"
#include "ui/log_console.h"
#include "ui/review.h"
#include "ui/settings_menu.h"
#include "ui/tab_navigation.h"
#include "ui/ui_manager.h"
#include "ui/widgets.h"
#include "ui/windows.h"

namespace Qwyn {
namespace {

void RegisterTypes() {
    // The tag's text is taken from the class that owns it, so the two can't drift apart.
    Types::AddTag(QwynTabBarNavigation::kDragStopTag);
    // Entries are in alphabetical order, ignoring case.
    Types::Register<QwynCustomUiElements>();
    Types::Register<QwynElementUserSetup>();
    Types::Register<QwynFps>();
    Types::Register<QwynFPSCounter>();
    Types::Register<QwynFxData>();
    Types::Register<QwynLogConsole>();
    Types::Register<QwynOnOffUi>();
    Types::Register<QwynParticleUi>();
    Types::Register<QwynSettingsUi>();
    Types::Register<QwynShowHideCanvasGroup>();
    Types::Register<QwynStar>();
    Types::Register<QwynTabBarNavigation>();
    Types::Register<QwynTabUI>();
    Types::Register<QwynTestHardwareScores>();
    Types::Register<QwynTestHud>();
    Types::Register<QwynTestSound>();
    Types::Register<QwynUiElement>();
    Types::Register<QwynUiManager>();
    Types::Register<QwynUiManagerSettings>();
    Types::Register<QwynUIText>();
    Types::Register<QwynUiToggle>();
    Types::Register<QwynUiWindow>();
    Types::Register<QwynUiWindowGroup>();
    Types::Register<QwynUiWindowReview>();
}

}  // namespace

Module UiModule() {
    return {.registerTypes = RegisterTypes, .subsystemRegistration = QwynUiManager::SubsystemRegistration};
}

}  // namespace Qwyn
