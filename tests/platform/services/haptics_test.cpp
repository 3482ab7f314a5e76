/*
 * Plays a level with a banknote, a row of notes and a trap, and records the haptic kinds that are
 * announced, first with the vibration setting off and then with it on.
 */
#include "platform/services/haptics.h"

#include "boot/user_settings.h"
#include "platform/content/resources.h"
#include "support/game_test.h"

namespace Qwyn {
namespace {

using HapticFeedback = GameTest;

TEST_F(HapticFeedback, APickupAndATrapAreFeltUnlessVibrationIsOff) {
    // The row runs from 0.3 to 0.495, leaving plenty to pick up after the setting is switched on.
    OpenGameWith(R"({"template": "money/note", "track": "/Track", "at": 0.1},
                    {"template": "money/note", "track": "/Track", "at": 0.3, "count": 40, "step": {"at": 0.005}},
                    {"template": "traps/spikes", "track": "/Track", "at": 0.7})");
    std::vector<HapticKind> felt;
    Haptics::Played.Subscribe([&felt](HapticKind kind) { felt.push_back(kind); });
    auto& setups = Resources::Require<QwynUserGameSettingsSo>("QwynUserGameSettings").setups;
    QwynUserGameSetup& vibration = *std::ranges::find(setups, "Vibration", &QwynUserGameSetup::Name);

    vibration.SetState(false);
    Manager().StartGame();
    // Money in hand proves that a pickup took place, without which the empty list would say
    // nothing.
    ASSERT_TRUE(StepUntil([] { return HeldDollars() > 0; }));
    EXPECT_THAT(felt, testing::IsEmpty());

    vibration.SetState(true);
    ASSERT_TRUE(Reaches(GameState::CatScene));
    EXPECT_THAT(felt, testing::IsSupersetOf({HapticKind::LightImpact, HapticKind::Failure}));
}

}  // namespace
}  // namespace Qwyn
