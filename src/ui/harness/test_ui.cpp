/*
 * Puts parts of the UI within reach of a scene by name: `Describe` registers the methods as
 * operations, and these pass the call on to a star panel, an emoji effect or the `SoundManager`.
 * The last component has no operations and writes its text once, when it starts.
 */
#include "ui/harness/test_ui.h"

#include <fmt/format.h>

#include "platform/canvas/text.h"
#include "platform/content/fields.h"
#include "ui/quality/hardware_info.h"
#include "ui/quality/sound_manager.h"

namespace Qwyn {

void QwynTestHud::Describe(Fields<QwynTestHud>& fields) {
    fields.Add("_stars", &QwynTestHud::_stars);
    fields.Operation("ShowStars", &QwynTestHud::ShowStars);
    fields.Operation("ShowEmoji", &QwynTestHud::ShowEmoji);
}

// Stars may be asked for again while the last ones are still being shown. The running routine is
// stopped first, because `emplace` destroys the panel that it was started from. `_stars` must be
// set by then.
void QwynTestHud::ShowStars(std::int32_t count) {
    StopAllRoutines();
    StartRoutine(_starPanel.emplace(*_stars).ShowStars(count));
}

void QwynTestHud::ShowEmoji(QwynFXUi::TypeEmojis type) {
    // Does nothing until the effect says that it is initialised.
    if (_fx.IsInit()) _fx.ShowEmojis(type);
}

void QwynTestSound::Describe(Fields<QwynTestSound>& fields) {
    fields.Operation("PlayBackgroundMusic", &QwynTestSound::PlayBackgroundMusic);
    fields.Operation("PlaySound", &QwynTestSound::PlaySound);
    fields.Operation("MusicOn", &QwynTestSound::MusicOn);
    fields.Operation("MusicOff", &QwynTestSound::MusicOff);
    fields.Operation("SfxOn", &QwynTestSound::SfxOn);
    fields.Operation("SfxOff", &QwynTestSound::SfxOff);
}

void QwynTestSound::PlayBackgroundMusic(Ref<AudioClip> music) { SoundManager::Instance()->PlayBackgroundMusic(music); }

void QwynTestSound::PlaySound(Ref<AudioClip> sfx) {
    SoundManager& sound = *SoundManager::Instance();
    // Plays the sound at the manager's own position.
    sound.PlaySound(sfx, sound.Pose().Position());
}

void QwynTestSound::MusicOn() { SoundManager::Instance()->MusicOn(); }

void QwynTestSound::MusicOff() { SoundManager::Instance()->MusicOff(); }

void QwynTestSound::SfxOn() { SoundManager::Instance()->SfxOn(); }

void QwynTestSound::SfxOff() { SoundManager::Instance()->SfxOff(); }

void QwynTestHardwareScores::Describe(Fields<QwynTestHardwareScores>& fields) {
    fields.NeedsOnObject({Holding<Text>(), Holding<QwynHardwareInfo>()});  // Whose scores it shows.
}

// Reads the scores once, so later changes to them do not show. `Instance` must be set before this
// runs.
void QwynTestHardwareScores::OnStart() {
    const QwynHardwareInfo& info = *QwynHardwareInfo::Instance;
    // Warnings are counted by their line breaks: "a\nb\n" gives 2, "a\nb" gives 1. Scores are
    // rounded, so 87.6 shows as 88.
    Object().Require<Text>().SetText(fmt::format("Overall {:.0f}\nGPU {:.0f}\nCPU {:.0f}\nWarnings {}",
                                                 info.userHardwareScore, info.userGPUScore, info.userCPUScore,
                                                 std::ranges::count(info.compatibilityWarnings, '\n')));
}

}  // namespace Qwyn
