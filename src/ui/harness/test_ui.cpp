#include "ui/harness/test_ui.h"

#include <fmt/format.h>

#include "platform/canvas/text.h"
#include "platform/content/fields.h"
#include "ui/quality/hardware_info.h"

namespace Qwyn {

void QwynTestHud::Describe(Fields<QwynTestHud>& fields) {
    fields.Add("_stars", &QwynTestHud::_stars);
    fields.Operation("ShowStars", &QwynTestHud::ShowStars);
    fields.Operation("ShowEmoji", &QwynTestHud::ShowEmoji);
}

void QwynTestHud::ShowStars(std::int32_t count) {
    StopAllRoutines();
    StartRoutine(_starPanel.emplace(*_stars).ShowStars(count));
}

void QwynTestHud::ShowEmoji(QwynFXUi::TypeEmojis type) {
    if (_fx.IsInit()) _fx.ShowEmojis(type);
}

void QwynTestHardwareScores::Describe(Fields<QwynTestHardwareScores>& fields) { fields.Needs({Holding<Text>()}); }

void QwynTestHardwareScores::OnStart() {
    const QwynHardwareInfo& info = *QwynHardwareInfo::Instance;
    Object().Require<Text>().SetText(fmt::format("Overall {:.0f}\nGPU {:.0f}\nCPU {:.0f}\nWarnings {}",
                                                 info.userHardwareScore, info.userGPUScore, info.userCPUScore,
                                                 std::ranges::count(info.compatibilityWarnings, '\n')));
}

}  // namespace Qwyn
