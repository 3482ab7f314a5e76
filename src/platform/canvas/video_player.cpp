/*
 * Checks clips as they load and plays them by swapping textures on a target image. The calls from
 * outside only set flags; `OnUpdate` acts on them, first making one texture per update until there
 * is one for each frame, then starting, then advancing the time. The number of textures is both
 * the progress of the preparation and the index of the next frame to make.
 */
#include "platform/canvas/video_player.h"

#include <fmt/format.h>

#include "platform/canvas/bitmap.h"
#include "platform/canvas/canvas.h"
#include "platform/content/fields.h"
#include "platform/render/texture.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/time.h"

namespace Qwyn {
namespace {

// All frames are in memory at once.
constexpr std::size_t kMaxFrames = 240;
constexpr std::int32_t kMaxArea = 25'000'000;  ///< Of all frames, in square canvas units.

}  // namespace

void VideoClip::Describe(Fields<VideoClip>& fields) {
    fields.Add("frames", &VideoClip::frames);
    fields.Add("frameRate", &VideoClip::frameRate).Range(0.1, 240);
}

void VideoClip::OnLoaded() {
    // Empty references are refused here because the sum below, and later the player, use each
    // frame without a check.
    if (frames.empty() || frames.size() > kMaxFrames || std::ranges::count(frames, Ref<Sprite>()) > 0) {
        throw ContentError(fmt::format("frames: expected 1 to {} sprites", kMaxFrames));
    }
    double area = 0;
    for (const Ref<Sprite>& frame : frames) area += frame->Size().x * frame->Size().y;
    if (area > kMaxArea) throw ContentError(fmt::format("frames: expected at most {} pixels in all", kMaxArea));
}

void VideoPlayer::Describe(Fields<VideoPlayer>& fields) {
    fields.Add("clip", &VideoPlayer::_clip).Optional();
    fields.Add("target", &VideoPlayer::_target).Optional();
    fields.Add("loop", &VideoPlayer::_loop);
    fields.Add("playOnActivate", &VideoPlayer::_playOnActivate);
}

void VideoPlayer::Prepare() { _isPreparing = true; }

bool VideoPlayer::IsPrepared() const { return _clip && _textures.size() == _clip->frames.size(); }

void VideoPlayer::Play() {
    Prepare();
    _wantsToPlay = true;
}

// The time is kept, so `Play` goes on from the same place. Preparation is not halted.
void VideoPlayer::Pause() { _wantsToPlay = _isPlaying = false; }

void VideoPlayer::OnActivate() {
    if (_playOnActivate) Play();
}

void VideoPlayer::OnUpdate() {
    if (!IsPrepared()) {
        if (_isPreparing && _clip) PrepareNextFrame();
    } else if (_isPlaying) {
        Advance();
    } else if (_wantsToPlay) {
        // The update that starts the clip shows the current frame without adding time.
        _isPlaying = true;
        ShowFrame();
        started.Raise();
    }
}

void VideoPlayer::OnTeardown() {
    for (const Ref<Texture>& texture : _textures) {
        if (texture) Destroy(*texture);
    }
}

void VideoPlayer::PrepareNextFrame() {
    const Sprite& frame = *_clip->frames[_textures.size()];
    Bitmap bitmap = frame.Rasterise(Saturate(frame.Size().x * Canvas::ScaleFactor()));
    auto& texture = Asset::Create<Texture>(bitmap.width, bitmap.height, TextureFormat::Rgba32, false);
    texture.SetPixels(std::move(bitmap.pixels));
    _textures.emplace_back(texture);
    if (IsPrepared()) prepareCompleted.Raise();
}

void VideoPlayer::Advance() {
    const double length = static_cast<double>(_textures.size()) / _clip->frameRate;
    _time += Time::UnscaledDelta();
    if (_time < length) return ShowFrame();

    // 24 frames at 12 a second last 2 seconds; a looping clip at 2.1 goes on from 0.1. The state
    // is settled before the event is raised, so a handler may call `Play` to start a clip over.
    _time = _loop ? std::fmod(_time, length) : 0;
    if (!_loop) Pause();
    loopPointReached.Raise();
}

void VideoPlayer::ShowFrame() {
    const auto index = Saturate<std::size_t>(_time * _clip->frameRate);
    // Keeps the index on the last texture should the product round up to the number of frames.
    if (_target) _target->SetTexture(_textures[std::min(index, _textures.size() - 1)]);
}

}  // namespace Qwyn
