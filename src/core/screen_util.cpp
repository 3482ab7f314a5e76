#include "core/screen_util.h"

#include "core/coroutines.h"
#include "core/icon_manager.h"
#include "platform/render/graphics.h"
#include "platform/render/render_target.h"
#include "platform/runtime/application.h"
#include "platform/runtime/errors.h"

namespace Qwyn {
namespace {

void RequireReceiver(const QwynScreenUtil::Callback& callback) {
    if (!callback) throw NullReference("A screenshot needs a callback");
}

}  // namespace

void QwynScreenUtil::TakeScreenshot(std::int32_t maxSize, Callback callback) {
    QwynCoroutine::Start(TakeScreenshotCoroutine(maxSize, std::move(callback)));
}

void QwynScreenUtil::TakeScreenshot(Camera& camera, Callback callback) {
    CameraScreenshot& screenshot = SceneObject::Create("VbScreenshot").Add<CameraScreenshot>();
    screenshot.m_camera = camera;
    screenshot.m_callback = std::move(callback);
    screenshot.resWidth = Screen::Width;
    screenshot.resHeight = Screen::Height;
}

Routine QwynScreenUtil::TakeScreenshotCoroutine(std::int32_t maxSize, Callback callback) {
    co_await EndOfFrame();
    RequireReceiver(callback);
    Texture* picture = &Graphics::CaptureFrame();
    const std::int32_t longerEdge = std::max(picture->Width(), picture->Height());
    if (maxSize > 0 && maxSize < longerEdge) {
        const float scale = static_cast<float>(maxSize) / static_cast<float>(longerEdge);
        Destroy(*std::exchange(picture, &QwynIconManager::ResizeTexture(*picture, ImageFilterMode::Nearest, scale)));
    }
    callback(*picture);
}

void CameraScreenshot::OnLateUpdate() {
    // First, so that a capture that fails is not tried again in every frame.
    Destroy(Object());
    RequireReceiver(m_callback);
    RenderTarget target(resWidth, resHeight);
    m_camera->Render(target);
    Texture& picture = Asset::Create<Texture>(resWidth, resHeight, TextureFormat::Rgb24, false);
    target.ReadInto(picture);
    m_callback(picture);
}

}  // namespace Qwyn
