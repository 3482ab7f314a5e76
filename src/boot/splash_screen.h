#pragma once

#include <cstdint>

#include "platform/runtime/component.h"
#include "platform/runtime/task.h"

namespace Qwyn {

class Camera;
class Image;
class QwynGameSettingsSo;
class RawImage;
class Template;
class VideoPlayer;

/// What the splash scene shows until the loading window is up: the splash colour, and the video over it.
class QwynStartSplashController final : public Component {
public:
    static void Describe(Fields<QwynStartSplashController>& fields);

    /// Also hides the video's surface.
    void SetupCamera(Ref<Camera> camera);
    /// Shows the video's surface.
    void Play();

private:
    void OnStart() override;

    Ref<Image> backgroud;
    Ref<Camera> _splashScreenCamera;
    Ref<RawImage> videoTexture;
};

/// Plays the optional splash video and then brings in the loading window. Whichever of the video's end and the window's
/// start comes first releases the loader.
class QwynSplashScreenController final : public Component {
public:
    static void Describe(Fields<QwynSplashScreenController>& fields);

    /// Replaces the start view with the loading window.
    Task LoadLogo();

private:
    void OnActivate() override;
    void OnStart() override;
    void OnDeactivate() override;
    /// Tints the camera before the start view copies its colour.
    std::int32_t ExecutionOrder() const override { return -1; }

    Task RunSplash();
    void OnVideoPrepared();
    Task OnVideoStarted();
    Task OnVideoEnded();

    bool disableVideoLogo = false;
    Ref<QwynGameSettingsSo> settingsSo;  ///< Only for the splash colour; empty takes the holder's.
    Ref<Camera> splashScreenCamera;
    Ref<Template> prefabWindowLoaded;
    Ref<VideoPlayer> videoPlayer;
    Ref<QwynStartSplashController> splashScreen;
};

}  // namespace Qwyn
