/*
 * Reads scores from text and adds their notes to a sample buffer as decaying sine waves. The codec
 * turns each name into a frequency through NoteHertz and stores the notes in rising order of step,
 * which AddTo needs in order to stop early. AddTo adds to what the buffer holds, so several
 * melodies can share one.
 */
#include "platform/audio/melody.h"

#include <fmt/format.h>

#include <numbers>
#include <sstream>

#include "platform/content/fields.h"

namespace Qwyn {
namespace {

constexpr double kLongestRing = 8;
// The share of its amplitude that a wave has left when its ring time is over.
constexpr double kInaudible = 0.001;
/// Of a score, in characters: thousands of notes, which the time that they ring for bounds further.
constexpr std::size_t kLongestScore = 10'000;

std::optional<double> NoteHertz(std::string_view name) {
    // A letter's index is its distance from C in semitones, with blanks for the black keys: E is
    // 4, F is 5, A is 9.
    constexpr std::string_view kSemitones = "C D EF G A B";
    constexpr int kSemitoneOfA4 = 4 * 12 + 9;

    // The length test comes first, because `back` and the `substr` below need at least two
    // characters.
    if (name.size() < 2 || name.back() < '0' || name.back() > '9') return std::nullopt;
    const std::size_t letter = kSemitones.find(name.front());
    const std::string_view sign = name.substr(1, name.size() - 2);
    if (letter == std::string_view::npos || !(sign.empty() || sign == "#" || sign == "b")) return std::nullopt;

    // F#4 gives 4 * 12 + 5 + 1 = 54, three below A4, so about 370 Hz. Cb4 gives 47, the same as
    // B3.
    const int semitone = (name.back() - '0') * 12 + static_cast<int>(letter) + (sign == "#") - (sign == "b");
    return 440 * std::exp2((semitone - kSemitoneOfA4) / 12.0);
}

}  // namespace

template <>
struct Codec<Score> : CopiedAsItIs<Score> {
    static void Read(Score& score, const Json& json, const ReadScope&) {
        score.notes.clear();
        std::istringstream steps(json.AsText());
        std::string chord;
        // A rest also takes up a step: "C5 E5 - C4+G4" puts its notes at steps 0, 1, 3 and 3.
        for (std::int32_t step = 0; steps >> chord; ++step) {
            if (chord == "-") continue;
            std::istringstream names(chord);
            for (std::string name; std::getline(names, name, '+');) {
                const std::optional<double> hertz = NoteHertz(name);
                if (!hertz) json.Fail(fmt::format("expected a note such as C5, F#4 or Bb3, not {}", Quoted(name)));
                score.notes.push_back({step, *hertz});
            }
        }
    }
};

void Melody::Overtone::Describe(Fields<Overtone>& fields) {
    fields.Add("ratio", &Overtone::ratio).Range(0.1, 32);
    fields.Add("level", &Overtone::level).Range(0, 1);
    // Above 0, as is the attack, because AddTo divides by both.
    fields.Add("ring", &Overtone::ring).Range(0.001, kLongestRing);
}

void Melody::Describe(Fields<Melody>& fields) {
    fields.Add("notes", &Melody::_score).Longest(kLongestScore);
    fields.Add("step", &Melody::_step).Range(0.001, kLongestRing);
    fields.Add("attack", &Melody::_attack).Range(0.0001, kLongestRing);
    fields.Add("volume", &Melody::_volume).Range(0, 1);
    fields.Add("overtones", &Melody::_overtones);
}

double Melody::RingingTime() const {
    double perNote = 0;
    for (const Overtone& overtone : _overtones) perNote += overtone.ring;
    // Three notes with overtones that ring for 0.5 and 0.25 seconds make 2.25.
    return perNote * static_cast<double>(_score.notes.size());
}

void Melody::AddTo(std::span<float> samples, std::int32_t sampleRate, bool wraps) const {
    // Each wave fades in linearly to avoid a click: an attack of 0.01 seconds at 48000 Hz takes
    // 480 samples.
    const double risePerSample = 1.0 / (_attack * sampleRate);
    for (const Score::Note& note : _score.notes) {
        const auto first = Saturate<std::size_t>(static_cast<double>(note.step) * _step * sampleRate);
        // Notes are in order of step, so all that follow would start past the end as well.
        if (first >= samples.size()) return;

        for (const Overtone& overtone : _overtones) {
            const double turn = 2 * std::numbers::pi * note.hertz * overtone.ratio / sampleRate;
            if (turn >= std::numbers::pi) continue;  // Too high for the sample rate.
            const auto ring = Saturate<std::size_t>(overtone.ring * static_cast<double>(sampleRate));
            // A wrapping ring may be longer than the buffer; it then goes round and overlaps
            // itself.
            const std::size_t count = wraps ? ring : std::min(ring, samples.size() - first);

            // A damped sine follows from its last two samples, which is far cheaper than sin and exp.
            const double damping = std::pow(kInaudible, 1.0 / static_cast<double>(ring));
            // With damping d and turn w, sample i is v * d^i * sin(i * w). Each one is 2 * d *
            // cos(w) times the last, minus d * d times the one before, starting from 0 and v * d *
            // sin(w).
            const double feedback = 2 * damping * std::cos(turn);
            double current = 0;
            double next = _volume * overtone.level * damping * std::sin(turn);
            for (std::size_t i = 0, at = first; i < count; ++i) {
                samples[at] += static_cast<float>(current * std::min(static_cast<double>(i) * risePerSample, 1.0));
                // The new value is computed from the old `next` and `current` before either
                // changes.
                current = std::exchange(next, feedback * next - damping * damping * current);
                if (++at == samples.size()) at = 0;
            }
        }
    }
}

}  // namespace Qwyn
