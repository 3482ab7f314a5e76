/*
 * Plays the booted game for a long time and checks that it neither grows nor gets stuck. One group
 * of tests lets a pilot win level after level and compares the number of scene objects and the
 * bytes on the heap between two lobbies. The other lets the monkey loose, makes it let go, and
 * then asks for ordinary behaviour: a win, or a button that answers a tap. An error in the log
 * fails a test without stopping it, so the long loops look at HasFailure to end early.
 */
#include <fmt/format.h>
#include <malloc.h>

#include "analytics/level_events.h"
#include "boot/game_core.h"
#include "endurance/monkey.h"
#include "game/level.h"
#include "platform/canvas/button.h"
#include "platform/runtime/application.h"
#include "platform/runtime/random.h"
#include "support/game_test.h"
#include "support/paths.h"
#include "support/pilot.h"

using namespace Qwyn;

#ifdef __SANITIZE_ADDRESS__
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

std::int64_t HeapBytes() {
#ifdef __SANITIZE_ADDRESS__
    // AddressSanitizer puts its own allocator in place of malloc, so glibc's figures would not
    // show what the game holds.
    return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    // Large blocks that glibc maps on their own count in hblkhd and not in uordblks.
    return static_cast<std::int64_t>(mallinfo2().uordblks + mallinfo2().hblkhd);
#endif
}

bool Shows(std::string_view name) { return static_cast<bool>(Scenes::FindObject(name)); }

class PlayEndurance : public GameTest {
protected:
    /// The lines that the fixture keeps would count as growth.
    PlayEndurance() {
        // Both listeners go by the key `this`, so the fixture's is taken off before the new one,
        // which checks each line and stores none, is put on.
        EngineLog::Written.Unsubscribe(this);
        EngineLog::Written.Subscribe(this, [](Severity severity, std::string_view line) {
            const bool isWrongDay = line.find("Reward not available") != line.npos;  // The answer to a tap on it.
            EXPECT_TRUE(severity < Severity::Error || isWrongDay) << line;
        });
    }

    void BootToLobby() {
        Boot();
        ASSERT_TRUE(StepUntil([] { return Shows("Lobby"); }));
        StepSeconds(1);
    }

    /// From one lobby to the next, whose level `seed` picks.
    void PlayLevel(std::uint32_t seed) {
        const PjGameManager& manager = Manager();
        Pilot pilot(*Scenes::FindComponent<Level>(), Find("Player").Pose());
        for (int frame = 0; manager.StateGame() != GameState::Win; ++frame) {
            // A level not won within 3600 frames fails. The ASSERT leaves only this method, before
            // NextLevel; the caller's loop stops through HasFailure.
            ASSERT_LT(frame, 60 * 60);
            pilot.Steer();
            Step();
            if (_draws && frame % 200 == 0) DrawPicture();
        }
        pilot.LetGo();
        StepSeconds(2 + 5);
        if (_draws) DrawPicture();
        // Must come before NextLevel, which picks the level from this random state.
        Random::Seed(seed);
        Manager().NextLevel();
        StepSeconds(1);
    }

    /// Compares two lobbies of the same level, once every level has been seen and the buffers have their size.
    void ExpectFlatOver(int levels) {
        constexpr int kShippedLevels = 10;
        // The rasteriser's own buffers come and go.
        const std::int64_t slack = _draws ? 2 << 20 : 32 << 10;
        // The seeds count down to 0, so 10 levels use 9 to 0 and 200 levels use 199 to 0. Both end
        // in the lobby of seed 0, and only that makes the two counts comparable.
        const auto playTo = [this](int count) {
            while (count-- > 0 && !HasFailure()) PlayLevel(count);
            std::int64_t objects = 0;
            Scenes::ForEachObject([&objects](SceneObject&) { ++objects; });
            return std::pair(objects, HeapBytes());
        };
        const auto [objectsBefore, bytesBefore] = playTo(kShippedLevels);
        const auto [objects, bytes] = playTo(levels);
        fmt::print("{} objects and {} bytes; {} levels later {} and {}\n", objectsBefore, bytesBefore, levels, objects,
                   bytes);
        EXPECT_EQ(objects, objectsBefore);
        // The slack is for the whole stretch and not for each level: 32 KiB over 200 levels lets
        // through a leak of about 160 bytes a level. Drawn runs have 2 MiB.
        EXPECT_LT(bytes, bytesBefore + slack);
    }

    bool _draws = false;
};

TEST_F(PlayEndurance, LevelAfterLevelLeavesNothingBehind) {
    BootToLobby();
    ExpectFlatOver(Rounds(10, 200));
}

TEST_F(PlayEndurance, NorWithAnalyticsSwitchedOff) {
    WriteAsset("settings/QwynGameSettings.json",
               R"({ "type": "QwynGameSettingsSo", "gameScenes": ["Game"], "qwynAnalyticsEnabled": false })");
    BootToLobby();
    // Events that wait for a service fill a queue, which must then stop growing.
    for (int event = 0; event < 1000; ++event) {
        // These come before the first measurement, so a queue that they fill is already part of
        // it.
        QwynAnalyticsGame::LevelStart(event, 1);
        QwynAnalyticsGame::LevelComplete(event, 1, 0);
    }
    ExpectFlatOver(Rounds(10, 200));
}

TEST_F(PlayEndurance, NorWhenItIsDrawn) {
    // A fifth of 540 by 960 each way, so a picture has one pixel in 25 to draw.
    Screen::Width = 108;
    Screen::Height = 192;
    // Set before ExpectFlatOver, which reads it for the slack.
    _draws = true;
    BootToLobby();
    ExpectFlatOver(Rounds(5, 50));
}

class InputEndurance : public PlayEndurance, public testing::WithParamInterface<std::string> {
protected:
    // A second here is 60 frames, whatever time the monkey gives them. A failure ends the rampage,
    // but the monkey still lets go.
    void Rampage(int seconds) {
        for (int second = 0; second < seconds && !HasFailure(); ++second) {
            _monkey.Play(60);
            if (_dice.OneIn(4)) DrawPicture();
        }
        _monkey.LetGo();
        StepSeconds(1);
    }

    /// Tapping the buttons that show is enough to get from anywhere to the object of that name.
    bool TapsLeadTo(std::string_view name) {
        // Looks before each tap, so nothing is tapped once the object shows. It gives up after 400
        // taps, or 6000 frames.
        for (int tap = 0; tap < 400 && !Shows(name); ++tap) {
            _monkey.TapSomeButton();
            Step(15);
        }
        return Shows(name);
    }

    // Declared before the monkey, which keeps a reference to it.
    Dice _dice;
    Monkey _monkey{_dice};
};

TEST_F(InputEndurance, TheGameStillReachesItsNextWin) {
    Application::Info.platform = PlatformKind::Android;
    Boot();
    for (int round = 0; round < Rounds(3, 40) && !HasFailure(); ++round) {
        Rampage(1 + static_cast<int>(_dice.Below(80)));
        ASSERT_TRUE(TapsLeadTo("TopBar")) << "round " << round;
        // The run gets to its end by itself, and the buttons that show on the way would start it again.
        ASSERT_TRUE(StepUntil([] { return Shows("WinWindow"); }, 60)) << "round " << round;
    }
}

TEST_P(InputEndurance, ASceneStillAnswersATap) {
    QwynGameCore::StartInScene(GetParam());
    Boot();
    Rampage(Rounds(40, 200));
    // Without this, a rampage that had left the scene would go on to test another one.
    ASSERT_TRUE(Scenes::Find(GetParam()));

    const SceneObject& probe = Spawn(R"({ "components": { "Canvas": { "sortOrder": 30000 } },
        "children": [ { "template": "ui/button", "name": "Probe" } ] })");
    int clicks = 0;
    Find("Probe").Require<Button>().onClick.Subscribe([&clicks] { ++clicks; });
    Step();
    Tap(probe);
    Step(2);
    // Exactly one, so a click that is lost and a click that arrives twice both fail.
    EXPECT_EQ(clicks, 1);
}

std::vector<std::string> TestScenes() {
    // A directory is listed in no fixed order; the set sorts the names and so keeps the order of
    // the tests steady.
    std::set<std::string> names;
    for (const std::filesystem::path& file : std::filesystem::directory_iterator(ShippedAssets() / "scenes")) {
        if (file.stem().string().starts_with("Test")) names.insert(file.stem());
    }
    return {names.begin(), names.end()};
}

// The scene's name becomes part of the test's name, so GoogleTest needs it to be of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shipped, InputEndurance, testing::ValuesIn(TestScenes()),
                         [](const auto& info) { return info.param; });

}  // namespace
