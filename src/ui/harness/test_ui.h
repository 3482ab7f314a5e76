#pragma once

#include <cstdint>
#include <optional>

#include "platform/audio/audio_clip.h"
#include "platform/runtime/component.h"
#include "ui/hud/emojis.h"
#include "ui/hud/stars.h"

namespace Qwyn {

/// Lets the buttons of a test scene drive those pieces of the HUD kit that are plain objects.
class QwynTestHud : public Component {
public:
    static void Describe(Fields<QwynTestHud>& fields);

    void ShowStars(std::int32_t count);
    void ShowEmoji(QwynFXUi::TypeEmojis type);

private:
    Ref<SceneObject> _stars;
    std::optional<QwynStarPanel> _starPanel;
    QwynFXUi _fx;
};

/// Lets the buttons of a test scene drive the one `SoundManager`, which lies under the persistent root where no
/// template can refer to it.
class QwynTestSound : public Component {
public:
    static void Describe(Fields<QwynTestSound>& fields);

private:
    void PlayBackgroundMusic(Ref<AudioClip> music);
    void PlaySound(Ref<AudioClip> sfx);
    void MusicOn();
    void MusicOff();
    void SfxOn();
    void SfxOff();
};

/// Writes the scores of `QwynHardwareInfo` into the text of its object.
class QwynTestHardwareScores : public Component {
public:
    static void Describe(Fields<QwynTestHardwareScores>& fields);

private:
    void OnStart() override;
};

}  // namespace Qwyn
