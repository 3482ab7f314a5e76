/*
 * Registers views and listeners with the daily rewards on activation and removes them on
 * deactivation, polling while no instance exists. Both coroutines share the flag disabled, through
 * which a later change of state cancels a wait that is still pending.
 */
#include "meta/daily_reward_views.h"

#include "meta/daily_rewards.h"
#include "platform/content/fields.h"

namespace Qwyn {
namespace {

constexpr double kMillisecondsBetweenLooks = 5;

}  // namespace

Task QwynDailyRewardsClient::JoinWhenPossible() {
    disabled = false;
    while (!QwynDailyRewards::HasInstance()) {
        co_await Milliseconds(kMillisecondsBetweenLooks);
        if (disabled) co_return;
    }
    Join(*QwynDailyRewards::Instance());
}

Task QwynDailyRewardsClient::LeaveWhenPossible() {
    disabled = true;
    // Runs ahead of the first wait, so subclasses react at once.
    BeforeLeaving();
    while (!QwynDailyRewards::HasInstance()) {
        co_await Milliseconds(kMillisecondsBetweenLooks);
        // Gives up if the component was activated again or destroyed during the wait.
        if (!disabled || !IsAlive()) co_return;
    }
    if (disabled) Leave(*QwynDailyRewards::Instance());
}

void QwynDailyRewardInvolved::Describe(Fields<QwynDailyRewardInvolved>& fields) {
    fields.Add("day", &QwynDailyRewardInvolved::day);
    fields.Operation("GiveReward", &QwynDailyRewardInvolved::GiveReward);
}

void QwynDailyRewardInvolved::GiveReward() {
    if (const Ref<QwynDailyRewards> rewards = QwynDailyRewards::Instance()) rewards->GiveReward(day);
}

void QwynDailyRewardInvolved::Setup(QwynDailyRewardSo& rewardSo) {
    _rewardSo = rewardSo;
    OnUpdateUi();
}

void QwynDailyRewardInvolved::OnReward() {
    // Until the first Join a grant is ignored here; Setup refreshes regardless.
    if (_initialized) OnUpdateUi();
}

void QwynDailyRewardInvolved::Join(QwynDailyRewards& rewards) {
    _initialized = true;
    rewards.Register(*this);
}

void QwynDailyRewardInvolved::Leave(QwynDailyRewards& rewards) { rewards.UnRegister(*this); }

void QwynDailyRewardsInvolved::Join(QwynDailyRewards& rewards) {
    rewards.Register(*this);
    // Comes after Register, so OnEnabled can count on being registered.
    OnEnabled();
}

void QwynDailyRewardsInvolved::Leave(QwynDailyRewards& rewards) { rewards.UnRegister(*this); }

}  // namespace Qwyn
