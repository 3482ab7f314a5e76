#include "boot/loading_window.h"

#include <fmt/format.h>

#include "boot/game_settings.h"
#include "boot/loader.h"
#include "platform/canvas/image.h"
#include "platform/canvas/text.h"
#include "platform/content/fields.h"

namespace Qwyn {
namespace {

constexpr float kFillStep = 0.01f;
constexpr float kSecondsAfterFill = 1.5f;

}  // namespace

void QwynSplashScreen::Describe(Fields<QwynSplashScreen>& fields) {
    fields.Add("logoDelay", &QwynSplashScreen::_logoDelay);
    fields.Add("logoImage", &QwynSplashScreen::_logoImage);
    fields.Add("logoAnimate", &QwynSplashScreen::_logoAnimate);
    fields.Add("isDebugLog", &QwynSplashScreen::_isDebugLog);
    fields.Add("speedLoadLogo", &QwynSplashScreen::_speedLoadLogo);
    fields.Add("textLoaded", &QwynSplashScreen::_textLoaded);
    fields.Add("spinnerProgress", &QwynSplashScreen::_spinnerProgress);
    fields.Add("spriteProgress", &QwynSplashScreen::_spriteProgress);
    fields.Add("speedUpdateSpinner", &QwynSplashScreen::_speedUpdateSpinner);
}

void QwynSplashScreen::UpdateStateLoaded(const std::string& message) { _textLoaded->SetText(message); }

void QwynSplashScreen::Log(std::string_view message) const {
    if (_isDebugLog) EngineLog::Info(fmt::format("[QwynSplashScreen]: {}", message));
}

void QwynSplashScreen::OnStart() {
    QwynLoader::UpdateStateLoaderFuncList.Add([window = Ref(this)](const std::string& message) {
        if (window) window->UpdateStateLoaded(message);
    });
    QwynGameSettings::Instance()->splashScreenLoaded = true;
    if (_logoAnimate) StartRoutine(FillLogo());
    StartRoutine(Spin());
}

Routine QwynSplashScreen::FillLogo() {
    co_await Seconds(_logoDelay);
    while (_logoImage->FillAmount() < 1) {
        _logoImage->SetFillAmount(_logoImage->FillAmount() + kFillStep);
        co_await Seconds(_speedLoadLogo);
    }
    co_await Seconds(kSecondsAfterFill);
    Log("Logo loaded");
}

Routine QwynSplashScreen::Spin() {
    if (_spriteProgress.empty()) {
        if (_spinnerProgress) _spinnerProgress->SetEnabled(false);
        co_return;
    }
    const std::size_t shown = std::max<std::size_t>(_spriteProgress.size() - 1, 1);
    for (std::size_t index = 0;; index = (index + 1) % shown) {
        _spinnerProgress->SetSprite(_spriteProgress[index]);
        co_await Seconds(_speedUpdateSpinner);
    }
}

}  // namespace Qwyn
