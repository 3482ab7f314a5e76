#pragma once

#include "boot/game_settings.h"
#include "platform/runtime/component.h"
#include "platform/runtime/task.h"

namespace Qwyn {

class Button;
class Text;

/// Writes the version, the A/B group and the marks "update available" and "debug" into the text on its object.
class QwynVersionShow final : public Component {
public:
    static void Describe(Fields<QwynVersionShow>& fields);

    void UpdateUi();
    void ConfigUpdated() { UpdateUi(); }

private:
    void OnCreate() override;
    Task ShowWhenReady();

    Ref<Text> _text;
};

class QwynUpdateGameButton final : public Component {
public:
    static void Describe(Fields<QwynUpdateGameButton>& fields);

    /// Opens this platform's update link if a newer version is announced. Bind it to a button.
    void OpenUpdate();
};

/// Opens one of the configured links when `button` is clicked.
class QwynHttpOpenButton final : public Component {
public:
    static void Describe(Fields<QwynHttpOpenButton>& fields);

    void OpenUrl();

private:
    void OnActivate() override;
    void OnDeactivate() override;

    QwynGameSettingsSo::UrlType type = QwynGameSettingsSo::UrlType::Site;
    Ref<Button> button;
};

}  // namespace Qwyn
