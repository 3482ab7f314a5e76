/*
 * Checks audio playback by measuring sound instead of listening to it. The fixture writes small
 * clip files, starts the engine and opens a recorder on the mixer; Listen then steps the game
 * frames and collects the sound that belongs to them. Tests judge the collected samples by
 * loudness per side and by frequency. Clips last one second, so the durations in the tests are
 * chosen against that length, and time spent in a helper such as IsHeard also moves playback on.
 */
#include <fmt/format.h>

#include "platform/audio/audio_source.h"
#include "platform/content/resources.h"
#include "platform/runtime/application.h"
#include "platform/runtime/errors.h"
#include "support/engine_test.h"

namespace Qwyn {
namespace {

using testing::HasSubstr;

constexpr float kSilence = 1e-4f;

/// A stretch of the mix.
struct Recording {
    /// The loudest sample on the left and on the right.
    Vec2 Peaks() const {
        // Starts from zero, so an empty recording counts as silent.
        Vec2 peaks(0);
        for (const Vec2& sample : samples) peaks = glm::max(peaks, glm::abs(sample));
        return peaks;
    }

    float Peak() const { return std::max(Peaks().x, Peaks().y); }

    /// The frequency of a pure tone.
    double Hertz() const {
        // Counts the left channel's upward zero crossings and divides by the duration: half a
        // second with 220 rises gives 440. A rise lost at an edge shifts that result by 2, or by 5
        // over 0.2 s, hence the wider tolerances for short recordings. An empty recording gives
        // NaN, and a silent one 0.
        double rises = 0;
        for (std::size_t i = 1; i < samples.size(); ++i) rises += samples[i - 1].x < 0 && samples[i].x >= 0;
        return rises * AudioClip::kSampleRate / static_cast<double>(samples.size());
    }

    std::vector<Vec2> samples;
};

class Audio : public EngineTest {
protected:
    Audio() {
        WriteClip("tone", R"("notes": "A4")");
        WriteClip("scale", R"("notes": "A4 A5", "step": 0.5, "overtones": [{"ring": 0.5}])");
        Start();
        AudioOutput::OpenRecorder();
    }

    /// One second long, of one melody.
    static void WriteClip(std::string_view name, std::string_view melody) {
        // A melody without overtones gets a long-ringing one, so that "tone" stays loud for its
        // whole second. The leading comma continues the JSON object after the melody's own fields.
        const std::string_view timbre =
            melody.find("overtones") == melody.npos ? R"(, "overtones": [{"ring": 8}])" : "";
        WriteAsset(fmt::format("sounds/{}.json", name),
                   fmt::format(R"({{"type": "AudioClip", "length": 1, "melodies": [{{{}{}}}]}})", melody, timbre));
    }

    static AudioClip& Clip(std::string_view name) { return Resources::Require<AudioClip>(name); }

    static AudioSource& Playing(std::string_view clip) {
        auto& source = SceneObject::Create("Source").Add<AudioSource>();
        source.SetClip(Clip(clip));
        source.Play();
        return source;
    }

    /// Steps the frames and the mixer side by side.
    static Recording Listen(
        double seconds, const std::function<void()>& eachFrame = [] {}) {
        Recording recording;
        // Counts 60 frames to the second, so 0.05 s is 3 frames. The callback runs before the
        // step, so what it plays can already be heard in that frame's share of the recording.
        for (auto frames = std::lround(seconds * 60); frames > 0; --frames) {
            eachFrame();
            Step();
            std::ranges::copy(AudioOutput::Record(1.0 / 60), std::back_inserter(recording.samples));
        }
        return recording;
    }

    /// Waits for the mixer to fade to the latest settings.
    static bool IsHeard() {
        // The first three frames are thrown away because a fade may still sound in them; the next
        // three decide. A call therefore uses up 0.1 s of playback.
        Listen(0.05);
        return Listen(0.05).Peak() > kSilence;
    }

    /// The peaks of the tone from a source with these fields.
    Vec2 PeaksWith(std::string_view fields, std::string_view position = "0") {
        SceneObject& object = Spawn(fmt::format(
            R"({{"position": {}, "components": {{"AudioSource": {{"clip": "tone", "playOnActivate": true, {}}}}}}})",
            position, fields));
        // Measures while the tone still rings, then destroys the source and lets its sound die
        // away, so that it cannot add to the next measurement.
        const Vec2 peaks = Listen(0.1).Peaks();
        Destroy(object);
        Listen(0.1);
        return peaks;
    }
};

TEST_F(Audio, VolumeMuteAndGroupsScaleTheMix) {
    WriteAsset("sounds/Master.json", R"({"type": "AudioMixerGroup", "volume": 0.5})");
    const Vec2 full = PeaksWith(R"("volume": 1)");
    EXPECT_NEAR(full.x, 0.3f * 0.5f * 0.6f, 0.02f) << "the note, the master, and a speaker's share";
    EXPECT_NEAR(full.x, full.y, 0.001f);

    // Shares are relative to the full peak, which already includes the master's 0.5. Naming
    // "Master" therefore changes nothing, and a group of 0.4 under a volume of 0.5 gives 0.2, with
    // the master still applied on top.
    const std::pair<const char*, float> cases[] = {
        {R"("volume": 0.5)", 0.5f},
        {R"("mute": true)", 0},
        {R"("group": "Master")", 1},
        {R"("volume": 0.5, "group": {"type": "AudioMixerGroup", "volume": 0.4})", 0.2f}};
    for (const auto& [fields, share] : cases) EXPECT_NEAR(PeaksWith(fields).x / full.x, share, 0.01f) << fields;
}

TEST_F(Audio, PanAndThePlaceAsTheListenerHearsItChooseTheSide) {
    const Vec2 left = PeaksWith(R"("pan": -1)");
    const Vec2 right = PeaksWith(R"("pan": 1)");
    EXPECT_LT(left.y, left.x / 20);
    EXPECT_LT(right.x, right.y / 20);

    const Vec2 flat = PeaksWith(R"("spatialBlend": 0)", "[4, 0, 0]");
    EXPECT_NEAR(flat.x, flat.y, 0.001f);
    EXPECT_NEAR(PeaksWith(R"("spatialBlend": 1)").x, flat.x, 0.001f);
    // At a distance of 4 to the right, the right side has a quarter of the peak of a sound panned
    // fully right.
    EXPECT_NEAR(PeaksWith(R"("spatialBlend": 1)", "[4, 0, 0]").y, right.y / 4, 0.005f);

    // The listener stands 2 away from the source and is turned round, so the sound moves to the
    // left at half strength. Its scale of 3 must not count, or the distance would come out
    // differently.
    Spawn(R"({"position": [2, 0, 0], "rotation": [0, 180, 0], "scale": 3, "components": {"AudioListener": {}}})");
    EXPECT_NEAR(PeaksWith(R"("spatialBlend": 1)", "[4, 0, 0]").x, left.x / 2, 0.005f);
}

TEST_F(Audio, PitchRaisesTheToneAndShortensIt) {
    AudioSource& source = Playing("tone");
    EXPECT_NEAR(Listen(0.5).Hertz(), 440, 4);
    // Half of the clip is left, which lasts 0.25 s at double pitch: the 0.2 s measured here and
    // the 0.05 s after it.
    source.SetPitch(2);
    EXPECT_NEAR(Listen(0.2).Hertz(), 880, 10);
    Listen(0.05);
    EXPECT_FALSE(IsHeard());
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(Audio, ALoopSoundsUntilItIsEndedInAnyWay) {
    const std::function<void(AudioSource&)> endings[] = {[](AudioSource& source) { source.Stop(); },
                                                         [](AudioSource& source) { source.Object().SetActive(false); },
                                                         [](AudioSource& source) { Destroy(source.Object()); },
                                                         [](AudioSource& source) {
                                                             source.SetLoop(false);
                                                             // The pass under way may finish. After 2.6 s of
                                                             // looping, 0.4 s of it remains, which this wait
                                                             // covers.
                                                             Listen(0.5);
                                                         },
                                                         [](AudioSource& source) { Destroy(*source.Clip()); }};
    for (const auto& end : endings) {
        AudioSource& source = Playing("tone");
        source.SetLoop(true);
        // Longer than the clip, so that anything still heard comes from the loop.
        Listen(2.5);
        EXPECT_TRUE(IsHeard());
        end(source);
        EXPECT_FALSE(IsHeard());
    }
}

TEST_F(Audio, APausedSourceOrApplicationGoesOnWhereItWas) {
    AudioSource& source = Playing("scale");
    const std::function<void(bool)> pauses[] = {[&](bool paused) { paused ? source.Pause() : source.Play(); },
                                                &Application::SetPaused};
    for (const auto& setPaused : pauses) {
        // Play on a source that is already playing starts over, which brings the second round back
        // to the A4. After a pause it goes on instead.
        source.Play();
        EXPECT_NEAR(Listen(0.4).Hertz(), 440, 10);
        setPaused(true);
        EXPECT_FALSE(IsHeard());
        Listen(2);
        setPaused(false);
        // Playback stopped near 0.4 s, and the A5 begins at 0.5 s, so this wait passes the change
        // of notes. Had the clip run on during the pause, it would have ended by now.
        Listen(0.15);
        EXPECT_NEAR(Listen(0.2).Hertz(), 880, 10);
    }
}

TEST_F(Audio, OneShotsAddUpAndGiveTheirChannelsBack) {
    auto& source = SceneObject::Create("Source").Add<AudioSource>();
    source.SetLoop(true);
    // Quiet enough that many shots can add up without reaching full scale.
    source.SetVolume(0.01f);
    const auto peakOf = [&source](int shots) {
        for (int i = 0; i < shots; ++i) source.PlayOneShot(Clip("tone"));
        // Outlasts the one-second clip, so the shots of one call are over before the next. The
        // three shots after the 200 would fall short of three times the single peak if channels
        // stayed taken.
        return Listen(1.1).Peak();
    };
    const float single = peakOf(1);
    EXPECT_GT(peakOf(200), 30 * single);
    EXPECT_NEAR(peakOf(3) / single, 3, 0.05f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(IsHeard());
}

TEST_F(Audio, TheDiamondChimeDoesNotClipHoweverOftenItPlays) {
    auto& source = SceneObject::Create("Source").Add<AudioSource>();
    for (const int framesApart : {1, 2, 3, 5}) {
        // Restarts with each spacing, so the first frame always plays. In one second the spacings
        // give 60, 30, 20 and 12 chimes.
        int frame = 0;
        const Recording recording = Listen(1, [&] {
            if (frame++ % framesApart == 0) source.PlayOneShot(Clip("diamond"));
        });
        EXPECT_GT(recording.Peak(), 0.1f) << framesApart;
        EXPECT_LT(recording.Peak(), 0.9f) << framesApart;
    }
}

TEST_F(Audio, ShippedClipsAreAudibleUnclippedAndEndWithoutAClick) {
    for (const char* name : {"click", "diamond", "music"}) {
        // Takes the samples straight from the clip, so neither volume nor mixer can hide a peak
        // that is too high. There must be at least one sample for the minimum, front and back
        // below.
        const std::vector<float> samples = Clip(name).Synthesise();
        const float peak = std::max(-std::ranges::min(samples), std::ranges::max(samples));
        EXPECT_GT(peak, 0.1f) << name;
        EXPECT_LT(peak, 1) << name;
        // A jump between the last sample and the first would be heard as a click when the clip
        // loops.
        EXPECT_NEAR(samples.back(), samples.front(), 0.02f) << name;
    }
}

TEST_F(Audio, ABadDescriptionIsRefusedWithItsPlace) {
    std::string endless;
    for (int i = 0; i < 1'000; ++i) endless += "C4 ";
    const std::pair<std::string, const char*> cases[] = {
        {"C4 H4", "\"H4\""}, {"C4+E", "\"E\""}, {"C##4", "\"C##4\""}, {endless, "ring for at most"}};
    int count = 0;
    for (const auto& [notes, problem] : cases) {
        // A fresh name for each case, bad1 to bad4, ties the expected message to the file just
        // written.
        const std::string name = fmt::format("bad{}", ++count);
        WriteClip(name, fmt::format(R"("notes": "{}")", notes));
        // The error comes from loading the clip, not from writing it. The message must quote just
        // the part at fault, such as "E" out of "C4+E".
        EXPECT_THAT([&] { Clip(name); },
                    testing::ThrowsMessage<ContentError>(AllOf(HasSubstr(name + ".json:1"), HasSubstr(problem))));
    }
}

}  // namespace
}  // namespace Qwyn
