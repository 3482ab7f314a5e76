#include "boot/splash_screen.h"

#include "boot/game_core.h"
#include "boot/game_settings.h"
#include "platform/canvas/video_player.h"
#include "platform/content/fields.h"
#include "platform/render/camera.h"

namespace Qwyn {
namespace {

constexpr std::int32_t kFramesBeforeVideoShows = 5;

}  // namespace

void QwynStartSplashController::Describe(Fields<QwynStartSplashController>& fields) {
    fields.Add("backgroud", &QwynStartSplashController::_backgroud);
    fields.Add("videoTexture", &QwynStartSplashController::_videoTexture);
}

void QwynStartSplashController::SetupCamera(Ref<Camera> camera) {
    _splashScreenCamera = camera;
    _videoTexture->Object().SetActive(false);
}

void QwynStartSplashController::Play() { _videoTexture->Object().SetActive(true); }

void QwynStartSplashController::OnStart() { _backgroud->SetTint(_splashScreenCamera->backgroundColor); }

void QwynSplashScreenController::Describe(Fields<QwynSplashScreenController>& fields) {
    fields.Add("disableVideoLogo", &QwynSplashScreenController::_disableVideoLogo);
    fields.Add("settingsSo", &QwynSplashScreenController::_settingsSo);
    fields.Add("splashScreenCamera", &QwynSplashScreenController::_splashScreenCamera);
    fields.Add("prefabWindowLoaded", &QwynSplashScreenController::_prefabWindowLoaded);
    fields.Add("videoPlayer", &QwynSplashScreenController::_videoPlayer);
    fields.Add("splashScreen", &QwynSplashScreenController::_splashScreen);
}

Task QwynSplashScreenController::LoadLogo() {
    _prefabWindowLoaded->Instantiate();
    co_await NextFrame();
    if (_splashScreen) _splashScreen->Object().SetActive(false);
    co_await NextFrame();
}

void QwynSplashScreenController::OnActivate() {
    _splashScreen->SetupCamera(_splashScreenCamera);
    if (_disableVideoLogo) return;
    _videoPlayer->prepareCompleted.Subscribe(this, &QwynSplashScreenController::OnVideoPrepared);
    _videoPlayer->started.Subscribe(this, &QwynSplashScreenController::OnVideoStarted);
    _videoPlayer->loopPointReached.Subscribe(this, &QwynSplashScreenController::OnVideoEnded);
    EngineLog::Info("Qwyn Video Prepare");
    _videoPlayer->Prepare();
}

void QwynSplashScreenController::OnStart() {
    _splashScreenCamera->backgroundColor = _settingsSo->splashScreenColor;
    RunSplash();
}

void QwynSplashScreenController::OnDeactivate() {
    if (_disableVideoLogo || !_videoPlayer) return;
    _videoPlayer->prepareCompleted.Unsubscribe(this);
    _videoPlayer->started.Unsubscribe(this);
    _videoPlayer->loopPointReached.Unsubscribe(this);
}

Task QwynSplashScreenController::RunSplash() {
    while (QwynGameCore::State() < QwynGameCore::CoreState::LoadedWaitSystems) co_await NextFrame();
    if (!IsAlive()) co_return;
    if (_disableVideoLogo) {
        co_await LoadLogo();
        co_return;
    }
    while (!_videoPlayer->IsPrepared()) {
        co_await NextFrame();
        if (!IsAlive()) co_return;
    }
    EngineLog::Info("Qwyn Video Play");
    _videoPlayer->Play();
}

void QwynSplashScreenController::OnVideoPrepared() { EngineLog::Info("Qwyn Video prepared"); }

Task QwynSplashScreenController::OnVideoStarted() {
    EngineLog::Info("Qwyn Video started");
    co_await Frames(kFramesBeforeVideoShows);
    if (_splashScreen) _splashScreen->Play();
}

Task QwynSplashScreenController::OnVideoEnded() {
    QwynGameSettings::Instance()->splashScreenLoaded = true;
    _videoPlayer->Pause();
    EngineLog::Info("Qwyn VideoPlayerOnLoopPointReached");
    co_await LoadLogo();
}

}  // namespace Qwyn
