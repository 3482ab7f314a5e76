#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/component.h"

namespace Qwyn {

class Image;
class Sprite;
class Text;

/// The loading window: a logo that fills, a spinner, and the loader's status. Its start releases the loader.
///
/// A failure in the log, also one from before the window, takes the place of the status and stops the spinner for
/// good: the boot goes no further, and nothing takes input any more.
class QwynSplashScreen final : public Component {
public:
    static void Describe(Fields<QwynSplashScreen>& fields);
    /// A window of the code's own making, with the status line alone, for when the loading window cannot be read.
    static void CreatePlain();

    void UpdateStateLoaded(const std::string& message);
    void Log(std::string_view message) const;

private:
    void OnStart() override;

    /// The status line must show even what breaks its own font.
    void UseReadableFont();
    void ShowFailure(std::string_view line);
    void ShowSpinner(bool isShown);

    Routine FillLogo();
    Routine Spin();

    float logoDelay = 2;  ///< Seconds before the fill starts.
    Ref<Image> logoImage;
    bool logoAnimate = false;
    bool isDebugLog = true;
    float speedLoadLogo = 0.05f;  ///< Seconds between two steps of the fill.
    Ref<Text> textLoaded;
    Ref<Image> spinnerProgress;
    /// The last of several is never shown, so a list repeats its first there.
    std::vector<Ref<Sprite>> spriteProgress;
    float speedUpdateSpinner = 0.01f;  ///< Seconds between two sprites.
    bool _showsFailure = false;
};

}  // namespace Qwyn
