/*
 * Holds small platform hooks: quitting on Android, a boot step for mobile services and stand-by
 * answers for alternate icons. The boot step works in two stages, as SubsystemRegistration only
 * queues a function with QwynLoader, which logs when the loader runs it.
 */
#include "ui/quality/platform_hooks.h"

#include "boot/loader.h"
#include "platform/input/input.h"
#include "platform/runtime/application.h"

namespace Qwyn {

void QwynAndroidExit::OnUpdate() {
    // Android reports its back key as Escape; the platform check leaves Escape alone elsewhere.
    if (Application::Info.platform == PlatformKind::Android && Input::KeyWentDown(Key::Escape)) Application::Quit();
}

void QwynMobile::SubsystemRegistration() {
    Log("SubsystemRegistration");
    QwynLoader::SystemsInitializeFuncListFirstPriority.Add([] {
        Log("Initialize");
        Log("Initialized");
    });
}

bool IOSAppIconChanger::SupportsAlternateIcons() {
    EngineLog::Info("SupportsAlternateIcons is not supported on this device.");
    return false;
}

std::optional<std::string> IOSAppIconChanger::AlternateIconName() {
    EngineLog::Info("AlternateIconName is not supported on this device.");
    return std::nullopt;
}

void IOSAppIconChanger::SetAlternateIconName(std::string_view /*name*/) {
    EngineLog::Info("SetAlternateIconName is not supported on this device.");
}

}  // namespace Qwyn
