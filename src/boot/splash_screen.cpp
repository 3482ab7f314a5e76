/*
 * Runs the splash scene from the first tinted frame to the loading window. On activation the
 * controller hands its camera to the start view and, unless the video is disabled, subscribes to
 * the player and prepares it. RunSplash then waits for the boot to get far enough and either plays
 * the video, whose events carry the flow on to LoadLogo, or calls LoadLogo directly.
 */
#include "boot/splash_screen.h"

#include "boot/game_core.h"
#include "boot/game_settings.h"
#include "boot/loader.h"
#include "boot/loading_window.h"
#include "platform/canvas/video_player.h"
#include "platform/content/fields.h"
#include "platform/render/camera.h"

namespace Qwyn {
namespace {

constexpr std::int32_t kFramesBeforeVideoShows = 5;

}  // namespace

void QwynStartSplashController::Describe(Fields<QwynStartSplashController>& fields) {
    fields.Add("backgroud", &QwynStartSplashController::backgroud);
    fields.Add("videoTexture", &QwynStartSplashController::videoTexture);
    fields.NeedsInScene({Holding<QwynSplashScreenController>()});  // Which gives it its camera.
}

void QwynStartSplashController::SetupCamera(Ref<Camera> camera) {
    _splashScreenCamera = camera;
    videoTexture->Object().SetActive(false);
}

void QwynStartSplashController::Play() { videoTexture->Object().SetActive(true); }

// Reads the camera's colour once, so the controller has to have tinted the camera by now; its
// execution order of -1 sees to that.
void QwynStartSplashController::OnStart() { backgroud->SetTint(_splashScreenCamera->backgroundColor); }

void QwynSplashScreenController::Describe(Fields<QwynSplashScreenController>& fields) {
    fields.Add("disableVideoLogo", &QwynSplashScreenController::disableVideoLogo);
    fields.Add("settingsSo", &QwynSplashScreenController::settingsSo).Optional();
    fields.Add("splashScreenCamera", &QwynSplashScreenController::splashScreenCamera);
    fields.NeedsInScene({Holding<QwynLoader>()});  // Which fills the window and ends the splash.
    fields.Add("prefabWindowLoaded", &QwynSplashScreenController::prefabWindowLoaded)
        .NeedsOnRoot({Holding<QwynSplashScreen>()});
    fields.Add("videoPlayer", &QwynSplashScreenController::videoPlayer).Optional();
    fields.Add("splashScreen", &QwynSplashScreenController::splashScreen);
}

Task QwynSplashScreenController::LoadLogo() {
    // The window is created first and the start view hidden a frame later, so the two overlap and
    // no empty frame shows between them.
    prefabWindowLoaded->Instantiate();
    co_await NextFrame();
    if (splashScreen) splashScreen->Object().SetActive(false);
    co_await NextFrame();
}

void QwynSplashScreenController::OnActivate() {
    // Handed over during activation, because the start view reads this camera in its OnStart.
    splashScreen->SetupCamera(splashScreenCamera);
    if (disableVideoLogo) return;
    // From here on a player must be assigned, though the field is optional. The handlers are
    // attached before Prepare, so none of its events can be missed.
    videoPlayer->prepareCompleted.Subscribe(this, &QwynSplashScreenController::OnVideoPrepared);
    videoPlayer->started.Subscribe(this, &QwynSplashScreenController::OnVideoStarted);
    videoPlayer->loopPointReached.Subscribe(this, &QwynSplashScreenController::OnVideoEnded);
    EngineLog::Info("Qwyn Video Prepare");
    videoPlayer->Prepare();
}

void QwynSplashScreenController::OnStart() {
    // Without settings of its own the controller takes the holder's, and without those the camera keeps its colour.
    Ref<QwynGameSettingsSo> settings = settingsSo;
    if (!settings && QwynGameSettings::HasInstance()) settings = QwynGameSettings::Instance()->qwynGameSettingsSo;
    if (settings) splashScreenCamera->backgroundColor = settings->splashScreenColor;
    RunSplash();
}

void QwynSplashScreenController::OnDeactivate() {
    // The same test as in OnActivate, since without the video nothing was subscribed; the player
    // may also be gone before the controller is.
    if (disableVideoLogo || !videoPlayer) return;
    videoPlayer->prepareCompleted.Unsubscribe(this);
    videoPlayer->started.Unsubscribe(this);
    videoPlayer->loopPointReached.Unsubscribe(this);
}

Task QwynSplashScreenController::RunSplash() {
    while (QwynGameCore::State() < QwynGameCore::CoreState::LoadedWaitSystems) co_await NextFrame();
    // The scene may have been closed during the wait, and the fields must not be touched then.
    if (!IsAlive()) co_return;
    if (disableVideoLogo) {
        co_await LoadLogo();
        co_return;
    }
    // Preparation may have finished long before the boot got here, so the state is polled;
    // OnVideoPrepared only logs.
    while (!videoPlayer->IsPrepared()) {
        co_await NextFrame();
        if (!IsAlive()) co_return;
    }
    EngineLog::Info("Qwyn Video Play");
    videoPlayer->Play();
}

void QwynSplashScreenController::OnVideoPrepared() { EngineLog::Info("Qwyn Video prepared"); }

Task QwynSplashScreenController::OnVideoStarted() {
    EngineLog::Info("Qwyn Video started");
    // The surface stays hidden for the first five frames of playback, and the view is tested again
    // because it may have vanished meanwhile.
    co_await Frames(kFramesBeforeVideoShows);
    if (splashScreen) splashScreen->Play();
}

Task QwynSplashScreenController::OnVideoEnded() {
    // Set before the window is brought in, so the flag does not depend on LoadLogo finishing.
    QwynGameSettings::Instance()->splashScreenLoaded = true;
    videoPlayer->Pause();
    EngineLog::Info("Qwyn VideoPlayerOnLoopPointReached");
    co_await LoadLogo();
}

}  // namespace Qwyn
