/*
 * Mixes all melodies into one buffer of samples, fades out the end unless the clip is a loop, and
 * limits the result. Clips with too much ringing are rejected on load, before any synthesis.
 */
#include "platform/audio/audio_clip.h"

#include <fmt/format.h>

#include "platform/content/fields.h"
#include "platform/runtime/errors.h"

namespace Qwyn {
namespace {

// Even the shortest clip has about 441 samples, more than the fade-out touches.
constexpr double kShortest = 0.01;
constexpr double kLongest = 60;
/// Synthesis holds up a frame, for about a millisecond for each ten seconds of ringing.
constexpr double kMostRingingTime = 3'000;
constexpr std::size_t kFadeOutSamples = 220;

}  // namespace

void AudioClip::Describe(Fields<AudioClip>& fields) {
    fields.Add("length", &AudioClip::_length).Range(kShortest, kLongest);
    fields.Add("seamless", &AudioClip::_isSeamless);
    fields.Add("melodies", &AudioClip::_melodies);
}

void AudioClip::OnLoaded() {
    double ringingTime = 0;
    for (const Melody& melody : _melodies) ringingTime += melody.RingingTime();
    if (ringingTime > kMostRingingTime) {
        throw ContentError(fmt::format("expected notes that ring for at most {} seconds in all", kMostRingingTime));
    }
}

std::vector<float> AudioClip::Synthesise() const {
    std::vector<float> samples(Saturate<std::size_t>(_length * kSampleRate));
    for (const Melody& melody : _melodies) melody.AddTo(samples, kSampleRate, _isSeamless);

    for (std::size_t i = 0; !_isSeamless && i < kFadeOutSamples; ++i) {
        // Counts back from the end: the last sample is multiplied by 0, and the one 110 before it
        // by a half.
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / kFadeOutSamples;
    }
    // Melodies add up, so their sum can leave the range.
    for (float& sample : samples) sample = std::clamp(sample, -1.0f, 1.0f);
    return samples;
}

}  // namespace Qwyn
