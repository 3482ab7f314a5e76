/*
 * Shows the version line and opens configured links, all fed by QwynGameSettingsCloud. The version
 * text waits for the settings asset and is then rewritten on each ConfigUpdated, while the two
 * buttons look up their link at the moment of the click.
 */
#include "boot/version_and_links.h"

#include <fmt/format.h>

#include "boot/game_core.h"
#include "boot/settings_cloud.h"
#include "platform/canvas/button.h"
#include "platform/canvas/text.h"
#include "platform/content/fields.h"
#include "platform/host/links.h"
#include "platform/runtime/application.h"

namespace Qwyn {

void QwynVersionShow::Describe(Fields<QwynVersionShow>& fields) { fields.NeedsOnObject({Holding<Text>()}); }

void QwynVersionShow::UpdateUi() {
    const QwynGameSettingsCloud& cloud = *QwynGameSettingsCloud::Instance();
    // Version 1.2.3 in group U gives "v1.2.3-U update available debug" with both marks set; an
    // absent mark leaves its separating space behind.
    _text->SetText(fmt::format("v{}-{} {} {}", Application::Info.version, cloud.AbGroup(),
                               cloud.HasNewAppVersion() ? "update available" : "",
                               QwynGameCore::isDebugBuild ? "debug" : ""));
}

void QwynVersionShow::OnCreate() {
    _text = Object().Require<Text>();
    ShowWhenReady();
}

Task QwynVersionShow::ShowWhenReady() {
    co_await QwynGameSettings::WaitInstance();
    while (IsAlive() && !QwynGameSettings::Instance()->qwynGameSettingsSo) co_await NextFrame();
    if (!IsAlive()) co_return;

    // Subscribing waits for the asset because UpdateUi reads it through HasNewAppVersion. The
    // direct call afterwards covers a fetch that completed earlier.
    QwynGameSettingsCloud::ConfigUpdated.Subscribe(this, &QwynVersionShow::ConfigUpdated);
    UpdateUi();
}

void QwynUpdateGameButton::Describe(Fields<QwynUpdateGameButton>& fields) {
    fields.Operation("OpenUpdate", &QwynUpdateGameButton::OpenUpdate);
}

void QwynUpdateGameButton::OpenUpdate() {
    using UrlType = QwynGameSettingsSo::UrlType;
    const QwynGameSettingsCloud& cloud = *QwynGameSettingsCloud::Instance();
    if (!cloud.HasNewAppVersion()) return;

    // Desktop never gets this far, as HasNewAppVersion is false there, so whatever is not iOS
    // takes the Android link.
    const bool isIos = Application::Info.platform == PlatformKind::Ios;
    Links::Open(cloud.GetUrl(isIos ? UrlType::UpdateIos : UrlType::UpdateAndroid));
}

void QwynHttpOpenButton::Describe(Fields<QwynHttpOpenButton>& fields) {
    fields.Add("type", &QwynHttpOpenButton::type);
    fields.Add("button", &QwynHttpOpenButton::button).Required();
    fields.Operation("OpenUrl", &QwynHttpOpenButton::OpenUrl);
}

void QwynHttpOpenButton::OpenUrl() { Links::Open(QwynGameSettingsCloud::Instance()->GetUrl(type)); }

void QwynHttpOpenButton::OnActivate() { button->onClick.Subscribe(this, &QwynHttpOpenButton::OpenUrl); }

void QwynHttpOpenButton::OnDeactivate() {
    // The button can be destroyed before this component is switched off.
    if (button) button->onClick.Unsubscribe(this);
}

}  // namespace Qwyn
