#pragma once

#include <cstdint>
#include <functional>

#include "platform/render/camera.h"
#include "platform/render/texture.h"
#include "platform/runtime/routine.h"

namespace Qwyn {

/// Pictures of the screen or of one camera's view. They arrive later in the frame, and the receiver destroys them.
class QwynScreenUtil {
public:
    using Callback = std::function<void(Texture&)>;

    static void TakeScreenshot(Callback callback) { TakeScreenshot(0, std::move(callback)); }
    /// A positive `maxSize` shrinks the picture until its longer edge is no longer than that.
    static void TakeScreenshot(std::int32_t maxSize, Callback callback);
    /// The world alone, in the size that the screen has now.
    static void TakeScreenshot(Camera& camera, Callback callback);
    static Routine TakeScreenshotCoroutine(std::int32_t maxSize, Callback callback);
};

/// Takes one camera's picture after the frame's updates, and destroys its object.
class CameraScreenshot final : public Component {
private:
    friend class QwynScreenUtil;

    void OnLateUpdate() override;

    Ref<Camera> m_camera;
    QwynScreenUtil::Callback m_callback;
    std::int32_t resWidth = 0;
    std::int32_t resHeight = 0;
};

}  // namespace Qwyn
