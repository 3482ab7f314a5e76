#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/singleton.h"

namespace Qwyn {

/// On Android the back key quits, whatever window is open.
class QwynAndroidExit final : public Component {
private:
    void OnUpdate() override;
};

/// The place in the boot at which mobile services start. There are none yet.
class QwynMobile {
public:
    static void SubsystemRegistration();

private:
    static void Log(std::string_view message) { QwynLog::Log("QwynMobile", message); }
};

/// Has no behaviour.
class QwynIos14 final : public QwynSingleton<QwynIos14> {};

/// Alternate icons of the application. No platform supports them yet, and each call logs that.
class IOSAppIconChanger {
public:
    static bool SupportsAlternateIcons();
    static std::optional<std::string> AlternateIconName();
    static void SetAlternateIconName(std::string_view name);
};

}  // namespace Qwyn
