/*
 * Shows how the boot is going: a status line, a filling logo and a spinner. OnStart connects it to
 * the loader's status texts, sets the flag that lets the loader go on, starts the animations and
 * then listens to the log. Two sources write the status line, UpdateStateLoaded for the loader and
 * ShowFailure for the log. Once a failure is shown, `_showsFailure` shuts out the loader's texts,
 * while a later failure still replaces the earlier one.
 */
#include "boot/loading_window.h"

#include <fmt/format.h>

#include "boot/game_settings.h"
#include "boot/loader.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/text.h"
#include "platform/content/fields.h"
#include "platform/input/devices.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/log.h"

namespace Qwyn {
namespace {

// An empty logo takes about 100 steps, which at the default 0.05 seconds a step is some 5 seconds.
constexpr float kFillStep = 0.01f;
constexpr float kSecondsAfterFill = 1.5f;

}  // namespace

void QwynSplashScreen::Describe(Fields<QwynSplashScreen>& fields) {
    fields.Add("logoDelay", &QwynSplashScreen::logoDelay);
    fields.Add("logoImage", &QwynSplashScreen::logoImage);
    fields.Add("logoAnimate", &QwynSplashScreen::logoAnimate);
    fields.Add("isDebugLog", &QwynSplashScreen::isDebugLog);
    fields.Add("speedLoadLogo", &QwynSplashScreen::speedLoadLogo);
    fields.Add("textLoaded", &QwynSplashScreen::textLoaded);
    fields.Add("spinnerProgress", &QwynSplashScreen::spinnerProgress).Optional();
    fields.Add("spriteProgress", &QwynSplashScreen::spriteProgress);
    fields.Add("speedUpdateSpinner", &QwynSplashScreen::speedUpdateSpinner);
}

void QwynSplashScreen::CreatePlain() {
    constexpr std::int32_t kInFrontOfTheGame = 1001;
    constexpr float kMargin = 40;
    SceneObject& window = SceneObject::Create("LoadingWindow");
    window.Add<Canvas>().SetSortOrder(kInFrontOfTheGame);
    SceneObject& line = SceneObject::Create("Status", window);
    line.Add<RectTransform>([](RectTransform& rect) {
        rect.SetAnchor(Anchor::Column);
        rect.SetSize(RectTransform::Of(*rect.Object().Parent()).Size() - kMargin);
    });
    Text& text = line.Add<Text>([](Text& status) {
        status.wrap = true;
        status.shrinkToFit = true;
    });
    // Added last, since it needs the finished text. The logo and the spinner stay unset, which
    // holds because `logoAnimate` is false by default and Spin ends at once without sprites.
    window.Add<QwynSplashScreen>([&text](QwynSplashScreen& screen) { screen.textLoaded = text; });
}

void QwynSplashScreen::UpdateStateLoaded(const std::string& message) {
    // The boot stops at a failure, so what comes after it would only hide the cause.
    if (_showsFailure) return;
    textLoaded->SetText(message);
    ShowSpinner(true);
}

void QwynSplashScreen::Log(std::string_view message) const {
    if (isDebugLog) EngineLog::Info(fmt::format("[QwynSplashScreen]: {}", message));
}

void QwynSplashScreen::OnStart() {
    // Comes first, so that a failure shown further down is drawn in a font that can be read.
    UseReadableFont();
    // The list is static and keeps this entry after the window has gone, so the window is held by
    // a Ref and checked on each call.
    QwynLoader::UpdateStateLoaderFuncList.Add([window = Ref(this)](const std::string& message) {
        if (window) window->UpdateStateLoaded(message);
    });
    QwynGameSettings::Instance()->splashScreenLoaded = true;
    if (logoAnimate) StartRoutine(FillLogo());
    StartRoutine(Spin());

    // The subscription below reports only what is logged from then on, so an earlier failure is
    // fetched here.
    if (!EngineLog::LastFailure().empty()) ShowFailure(EngineLog::LastFailure());
    EngineLog::Written.Subscribe(this, [this](Severity severity, std::string_view line) {
        if (severity == Severity::Failure) ShowFailure(line);
    });
}

void QwynSplashScreen::UseReadableFont() {
    if (!textLoaded) return;
    try {
        (textLoaded->Style().font ? *textLoaded->Style().font : Font::Default()).Check();
    } catch (const ContentError&) {
        // Told on the status line itself, in the face that the code draws.
        EngineLog::Exception(std::current_exception());
        textLoaded->SetFont(Font::BuiltIn());
    }
}

void QwynSplashScreen::ShowFailure(std::string_view line) {
    // What lies under the window may have started, and must not be played while the failure shows.
    Devices::Shut();
    // A failure here would be logged in turn, so a missing text is passed over.
    if (!textLoaded) return;
    textLoaded->SetText(EngineLog::WithoutColourTags(line));
    _showsFailure = true;
    // Only hides the image: Spin keeps changing its sprite underneath.
    ShowSpinner(false);
}

void QwynSplashScreen::ShowSpinner(bool isShown) {
    if (spinnerProgress) spinnerProgress->SetEnabled(isShown && !spriteProgress.empty());
}

Routine QwynSplashScreen::FillLogo() {
    co_await Seconds(logoDelay);
    // Goes on from the fill that the image already has, so a full logo skips the loop.
    while (logoImage->FillAmount() < 1) {
        logoImage->SetFillAmount(logoImage->FillAmount() + kFillStep);
        co_await Seconds(speedLoadLogo);
    }
    co_await Seconds(kSecondsAfterFill);
    Log("Logo loaded");
}

Routine QwynSplashScreen::Spin() {
    // Must come before the subtraction below, which is unsigned and would wrap around for an empty
    // list.
    if (spriteProgress.empty()) {
        ShowSpinner(false);
        co_return;
    }
    // Five sprites give 4, so the indices run 0, 1, 2, 3, 0. One sprite would give 0 and a
    // division by zero in the loop, hence the lower bound of 1.
    const std::size_t shown = std::max<std::size_t>(spriteProgress.size() - 1, 1);
    for (std::size_t index = 0;; index = (index + 1) % shown) {
        spinnerProgress->SetSprite(spriteProgress[index]);
        co_await Seconds(speedUpdateSpinner);
    }
}

}  // namespace Qwyn
