#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/canvas/image.h"
#include "platform/runtime/event.h"

namespace Qwyn {

/// A video: a sequence of pictures.
class VideoClip final : public Asset {
public:
    static constexpr std::string_view kFolder = "videos";

    static void Describe(Fields<VideoClip>& fields);

    void OnLoaded() override;

    std::vector<Ref<Sprite>> frames;
    float frameRate = 12;
};

/// Plays a clip on a raw image, in real time.
class VideoPlayer final : public Component {
public:
    static void Describe(Fields<VideoPlayer>& fields);

    /// Makes the clip's textures, one a frame. Without a clip the player never becomes prepared.
    void Prepare();
    bool IsPrepared() const;
    /// Prepares first where that is needed. A clip that has ended begins again.
    void Play();
    void Pause();

    // All are raised from the player's own update, never inside the calls above.
    Event<> prepareCompleted;
    Event<> started;
    /// At the end of the clip, whether it loops or not.
    Event<> loopPointReached;

private:
    void OnActivate() override;
    void OnUpdate() override;
    void OnTeardown() override;

    void PrepareNextFrame();
    void Advance();
    void ShowFrame();

    Ref<VideoClip> _clip;
    Ref<RawImage> _target;
    bool _loop = false;
    bool _playOnActivate = false;

    std::vector<Ref<Texture>> _textures;
    bool _isPreparing = false;
    bool _wantsToPlay = false;
    bool _isPlaying = false;
    double _time = 0;  ///< Seconds into the clip.
};

}  // namespace Qwyn
