/*
 * Tests the daily reward cycle: claims in order a day apart, the saved state, and the views and
 * listeners that follow it. The settings are written as an asset before `Rewards()` is first
 * called, and tests that change or remove them do so before that call too. Time passes by
 * advancing the host clock, usually between a pause and a resume, since resuming makes the module
 * load its state again. The helper components record their callbacks as letters, so a short string
 * shows the whole history.
 */
#include "meta/daily_rewards.h"

#include <fmt/format.h>

#include "meta/daily_reward_views.h"
#include "platform/content/resources.h"
#include "platform/host/clock.h"
#include "platform/runtime/application.h"
#include "platform/storage/save_store.h"
#include "support/engine_test.h"

namespace Qwyn {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr std::string_view kDayKey = "qwyn.daily_rewards.reward_day";
constexpr std::string_view kDateKey = "qwyn.daily_rewards.last_reward";

// Records C for a clear, and for an update R or U, depending on whether the reward has been
// received by then.
struct DayView : QwynDailyRewardInvolved {
    void Clear() override { calls += "C"; }
    void OnUpdateUi() override { calls += _rewardSo->Received() ? "R" : "U"; }

    std::string calls;
};

struct ClaimListener : QwynDailyRewardsInvolved {
    void OnEnabled() override { calls += "E"; }
    void OnDisabled() override {
        calls += "D";
        // Thrown after the letter is recorded, so the call still shows up in `calls`.
        if (failsToStop) throw std::runtime_error("cannot stop");
    }
    void OnDailyRewardsChanged() override {
        calls += "!";
        // Runs after the "!" is recorded, so whatever the callback triggers appears behind it.
        if (onChanged) onChanged();
    }

    std::string calls;
    std::function<void()> onChanged;
    bool failsToStop = false;
};

class DailyRewards : public StartedEngineTest {
protected:
    DailyRewards() { WriteCycle({1, 2}); }

    /// Each reward's amount is its place in the list.
    static void WriteCycle(std::initializer_list<int> days) {
        std::vector<std::string> rewards;
        for (const int day : days) {
            // The size is read before the new entry is added, so amounts start at 0: days {1, 2,
            // 1} get 0, 1 and 2.
            rewards.push_back(
                fmt::format(R"({{ "type": "QwynTestDailyReward", "day": {}, "amount": {} }})", day, rewards.size()));
        }
        WriteAsset(
            "settings/QwynDailyRewardsSettings.json",
            fmt::format(R"({{ "type": "QwynDailyRewardsSettingsSo", "rewards": [{}] }})", fmt::join(rewards, ",")));
    }

    static QwynDailyRewards& Rewards() { return *QwynDailyRewards::Instance(); }
    static QwynDailyRewardSo& Definition(std::size_t index) {
        return *Resources::Require<QwynDailyRewardsSettingsSo>("QwynDailyRewardsSettings").rewards.at(index);
    }
    static DayView& AddView(std::int32_t day) {
        return SceneObject::Create("View").Add<DayView>([day](DayView& view) { view.day = day; });
    }
    static ClaimListener& AddListener() { return SceneObject::Create("Listener").Add<ClaimListener>(); }

    // The absence may be negative, which turns the clock back.
    static void ComeBackAfter(TimeSpan absence) {
        Application::SetPaused(true);
        Clock::Advance(absence);
        Application::SetPaused(false);
    }
};

TEST_F(DailyRewards, DaysAreClaimedInOrderADayApart) {
    EXPECT_TRUE(Rewards().HasRewards());
    Rewards().GiveReward(2);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("[QwynDailyRewards] Reward not available 2!")));
    Rewards().GiveReward(1);
    EXPECT_TRUE(Definition(0).CanReceive && Definition(0).Received());
    EXPECT_TRUE(SaveStore::GetBool("qwyn.jh.days_reward.day_1.received"));

    // The clock first goes back 100 hours and then forward to 23 h 59 min after the claim. Neither
    // may open day 2, and the second leaves one minute to wait. Two more minutes pass the full
    // day.
    for (const TimeSpan absence : std::initializer_list<TimeSpan>{-100h, 100h + 23h + 59min}) {
        ComeBackAfter(absence);
        Rewards().GiveReward(2);
        EXPECT_EQ(SaveStore::GetInt(kDayKey), 1);
        EXPECT_FALSE(Definition(0).CanReceive || Definition(1).CanReceive);
    }
    EXPECT_EQ(std::chrono::round<std::chrono::seconds>(Rewards().TimeToNextReward()), 1min);

    ComeBackAfter(2min);
    EXPECT_TRUE(Definition(1).CanReceive);
    Rewards().GiveReward(2);
    EXPECT_EQ(SaveStore::GetInt(kDayKey), 2);
}

TEST_F(DailyRewards, ANewCycleBeginsAtAStateLoadAndGrantsOnlyWhatWasReset) {
    for (const int day : {1, 2}) {
        Rewards().GiveReward(day);
        // The clock moves without a pause, so no state is loaded. That is enough for day 2 to be
        // claimed, but the cycle does not start over, and day 1 is refused below even though a day
        // has passed.
        Clock::Advance(25h);
    }
    Rewards().GiveReward(1);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Reward not available 1!")));

    const DayView& first = AddView(1);
    const DayView& second = AddView(2);
    // Index 1 is day 2. Day 1 keeps its received mark, so the new cycle has one reward to grant
    // again and one to pass over.
    Definition(1).Reset();
    for (const int day : {1, 2}) {
        ComeBackAfter(25h);
        EXPECT_TRUE(Definition(day - 1).CanReceive) << day;
        Rewards().GiveReward(day);
        EXPECT_EQ(SaveStore::GetInt(kDayKey), day);
    }
    // Both views begin with a clear and an update showing a received reward. Claiming day 1 moves
    // the stored day but grants nothing, so its view hears no more; day 2 is granted afresh and
    // adds the last R.
    EXPECT_EQ(first.calls, "CR");
    EXPECT_EQ(second.calls, "CRR");
}

TEST_F(DailyRewards, OneClaimGrantsEveryRewardOfItsDay) {
    WriteCycle({1, 2, 1});
    Rewards().GiveReward(1);
    // Both rewards of day 1 are granted by one call, in list order, and day 2 between them is left
    // out.
    EXPECT_THAT(LogLines(), ElementsAre("Reward of day 1: 0", "Reward of day 1: 2"));
}

TEST_F(DailyRewards, ADamagedSaveDoesNotLockThePlayerOut) {
    // A stored day outside the cycle leads back to day 1, while a valid 1 goes on to 2.
    // `INT32_MAX` covers the value to which one can't be added without overflow.
    const std::pair<std::int32_t, std::int32_t> storedAndNextDay[] = {{-5, 1}, {1, 2}, {99, 1}, {INT32_MAX, 1}};
    Rewards();
    for (const auto& [stored, next] : storedAndNextDay) {
        SaveStore::SetInt(kDayKey, stored);
        SaveStore::SetText(kDateKey, "yesterday");
        // The first return loads the damaged values, including a date that can't be parsed. The
        // second comes more than a day later, when the next claim has to go through.
        ComeBackAfter(0h);
        ComeBackAfter(25h);
        Rewards().GiveReward(next);
        EXPECT_EQ(SaveStore::GetInt(kDayKey), next) << stored;
    }
}

TEST_F(DailyRewards, WithoutItsSettingsTheModuleIsIdle) {
    RemoveAsset("settings/QwynDailyRewardsSettings.json");
    DayView& view = AddView(1);
    view.GiveReward();
    Step(2);
    ComeBackAfter(25h);
    view.SetEnabled(false);

    // The missing settings are reported once, although the claim, the frames, the return and the
    // disabling all come after one another.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("QwynDailyRewardsSettings")));
    EXPECT_EQ(view.calls, "");
    EXPECT_EQ(SaveStore::GetInt(kDayKey), 0);
}

TEST_F(DailyRewards, ViewsAndListenersWaitForTheModuleWhileTheyStayEnabled) {
    DayView& view = AddView(1);
    const DayView& noSuchDay = AddView(9);
    DayView& disabled = AddView(1);
    DayView& enabledAgain = AddView(1);
    const ClaimListener& listener = AddListener();
    ClaimListener& disabledListener = AddListener();
    // A listener destroyed while it waits must not be called when the module appears.
    Destroy(AddListener().Object());
    for (Component* off : std::initializer_list<Component*>{&disabled, &enabledAgain, &disabledListener}) {
        off->SetEnabled(false);
    }
    Step(2);
    enabledAgain.SetEnabled(true);

    Rewards();
    Step(2);
    view.GiveReward();
    // A view is cleared and updated once the module exists, and again after the claim. Day 9 has
    // no reward, so its view is cleared and not updated. The view that was off in between catches
    // up like the first, and the one left disabled hears nothing.
    EXPECT_THAT((std::vector{view.calls, noSuchDay.calls, disabled.calls, enabledAgain.calls}),
                ElementsAre("CUR", "C", "", "CUR"));
    EXPECT_EQ(listener.calls, "E!");
    // Disabling calls `OnDisabled` even though the module was never there and `OnEnabled` never
    // ran.
    EXPECT_EQ(disabledListener.calls, "D");
}

TEST_F(DailyRewards, AListenerThatFailsAsItIsDisabledStillGivesUpItsWait) {
    ClaimListener& listener = AddListener();
    listener.failsToStop = true;
    listener.SetEnabled(false);
    Rewards();
    Step(2);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("cannot stop")));
    // No E follows: despite the exception, the listener no longer waits for the module.
    EXPECT_EQ(listener.calls, "D");
}

TEST_F(DailyRewards, ListenersMayLeaveDuringANotification) {
    Rewards();
    ClaimListener& first = AddListener();
    ClaimListener& second = AddListener();
    const ClaimListener& third = AddListener();
    first.onChanged = [&] {
        first.SetEnabled(false);
        second.SetEnabled(false);
    };
    Rewards().GiveReward(1);
    // `second` is disabled by the first listener's callback before its own turn, so it gets no
    // "!". `third` must still be reached although the set of listeners changed during the round.
    EXPECT_THAT((std::vector{first.calls, second.calls, third.calls}), ElementsAre("E!D", "ED", "E!"));
}

}  // namespace
}  // namespace Qwyn
