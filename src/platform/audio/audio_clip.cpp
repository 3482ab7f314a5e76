#include "platform/audio/audio_clip.h"

#include "platform/content/fields.h"

namespace Qwyn {
namespace {

constexpr double kShortest = 0.01;
constexpr double kLongest = 60;
constexpr std::size_t kFadeOutSamples = 220;

}  // namespace

void AudioClip::Describe(Fields<AudioClip>& fields) {
    fields.Add("length", &AudioClip::_length).Range(kShortest, kLongest);
    fields.Add("seamless", &AudioClip::_isSeamless);
    fields.Add("melodies", &AudioClip::_melodies);
}

std::vector<float> AudioClip::Synthesise() const {
    std::vector<float> samples(Saturate<std::size_t>(_length * kSampleRate));
    for (const Melody& melody : _melodies) melody.AddTo(samples, kSampleRate, _isSeamless);

    for (std::size_t i = 0; !_isSeamless && i < kFadeOutSamples; ++i) {
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / kFadeOutSamples;
    }
    for (float& sample : samples) sample = std::clamp(sample, -1.0f, 1.0f);
    return samples;
}

}  // namespace Qwyn
