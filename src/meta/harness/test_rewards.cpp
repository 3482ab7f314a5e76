/*
 * Provides a sample reward, its view and a countdown to try the daily rewards with. The view fills
 * in its texts when its reward is bound or changes, but checks the ready mark every frame. The
 * countdown also polls every frame, and rewrites its text only when the whole second changes.
 */
#include "meta/harness/test_rewards.h"

#include <fmt/format.h>

#include <utility>

#include "meta/chests.h"
#include "platform/canvas/image.h"
#include "platform/canvas/text.h"
#include "platform/content/fields.h"

namespace Qwyn {

void QwynTestDailyReward::Describe(Fields<QwynTestDailyReward>& fields) {
    fields.Inherit<QwynDailyRewardSo>();
    fields.Add("icon", &QwynTestDailyReward::icon).Optional();
    fields.Add("amount", &QwynTestDailyReward::amount);
}

void QwynTestDailyRewardsTimer::Describe(Fields<QwynTestDailyRewardsTimer>& fields) {
    fields.NeedsOnObject({Holding<Text>()});
}

void QwynTestDailyReward::GetReward() {
    // The base marks the reward as received and notifies the views, so they update before the line
    // is logged.
    QwynDailyRewardSo::GetReward();
    EngineLog::Info(fmt::format("Reward of day {}: {}", day, amount));
}

void QwynTestDailyRewardView::Describe(Fields<QwynTestDailyRewardView>& fields) {
    fields.Inherit<QwynDailyRewardInvolved>();
    fields.Add("title", &QwynTestDailyRewardView::_title);
    fields.Add("icon", &QwynTestDailyRewardView::_icon);
    fields.Add("amount", &QwynTestDailyRewardView::_amount);
    fields.Add("readyMark", &QwynTestDailyRewardView::_readyMark);
    fields.Add("receivedMark", &QwynTestDailyRewardView::_receivedMark);
}

void QwynTestDailyRewardView::OnEditFrame() {
    Object().SetName(fmt::format("Day{}", day));
    _title->SetText(fmt::format("Day {}", day));
}

void QwynTestDailyRewardView::OnUpdateUi() {
    const QwynTestDailyReward& reward = *_rewardSo.As<QwynTestDailyReward>();
    _icon->SetSprite(reward.icon);
    _amount->SetText(std::to_string(reward.amount));
    _receivedMark->SetActive(reward.Received());
}

void QwynTestDailyRewardView::OnUpdate() {
    // A claim leaves `CanReceive` set, so `Received` has to be tested too for the mark to go out.
    _readyMark->SetActive(_rewardSo && _rewardSo->CanReceive && !_rewardSo->Received());
}

void QwynTestDailyRewardsTimer::OnEnabled() {
    _rewards = QwynDailyRewards::Instance();
    Show();
}

void QwynTestDailyRewardsTimer::Show() {
    using std::chrono::seconds;
    // While a wait is running, the time left is above zero and its floor is 0 or more, so -1 is
    // free to mean ready.
    constexpr seconds kReady{-1};
    if (!_rewards) return;

    const seconds left = _rewards->HasRewards() ? kReady : std::chrono::floor<seconds>(_rewards->TimeToNextReward());
    // `_shown` is empty at first and differs from any value, so the first call always writes the
    // text.
    if (std::exchange(_shown, left) == left) return;

    const std::string time = QwynChest::DateType(static_cast<float>(left.count()));
    Object().Require<Text>().SetText(left == kReady ? "Tap to claim" : "Next in " + time);
}

}  // namespace Qwyn
