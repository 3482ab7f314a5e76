/*
 * Runs the claim cycle: the load brings back the last claimed day and its time, and a claim checks
 * both, grants the rewards of the next day, saves and then tells the listeners. The reward assets
 * keep a received flag of their own, cached in memory and saved under a key for their day, and
 * notify the views bound to them. Loading the state also works out which rewards can be claimed,
 * on creation and on each return from a pause. The settings asset must be loaded before the state
 * is, since the cycle's length comes from it.
 */
#include "meta/daily_rewards.h"

#include <fmt/format.h>

#include <algorithm>

#include "meta/daily_reward_views.h"
#include "platform/content/fields.h"
#include "platform/content/resources.h"
#include "platform/host/clock.h"
#include "platform/runtime/errors.h"
#include "platform/storage/save_store.h"

namespace Qwyn {
namespace {

// Changing a key abandons the progress already saved under it.
constexpr std::string_view kLastRewardKey = "qwyn.daily_rewards.last_reward";
constexpr std::string_view kRewardDayKey = "qwyn.daily_rewards.reward_day";
constexpr std::chrono::hours kRewardDay{24};

// Day 3 gives "qwyn.jh.days_reward.day_3.received".
std::string ReceivedKey(std::int32_t day) { return fmt::format("qwyn.jh.days_reward.day_{}.received", day); }

/// Also drops the entries that have been destroyed.
template <class T>
void Remove(std::vector<Ref<T>>& list, const T& member) {
    std::erase_if(list, [&member](const Ref<T>& entry) { return !entry || entry.Get() == &member; });
}

template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& member) {
    Remove(list, member);
    list.push_back(member);
}

/// A notification may change the list; whoever has left it by their turn is passed by.
template <class T>
void NotifyEach(const std::vector<Ref<T>>& list, void (T::*notification)()) {
    // The loop runs over a copy, as a callback that registers or unregisters would invalidate
    // iterators into the live list.
    for (const Ref<T>& entry : std::vector(list)) {
        if (entry && std::ranges::find(list, entry) != list.end()) (*entry.*notification)();
    }
}

}  // namespace

void QwynDailyRewardSo::Describe(Fields<QwynDailyRewardSo>& fields) { fields.Add("day", &QwynDailyRewardSo::day); }

void QwynDailyRewardSo::OnLoaded() { _reseived = SaveStore::GetBool(ReceivedKey(day)); }

void QwynDailyRewardSo::GetReward() {
    // The flag is set first, so that a view asking `Received` in `OnReward` gets true.
    SetReceived(true);
    NotifyEach(_involveds, &QwynDailyRewardInvolved::OnReward);
}

void QwynDailyRewardSo::Register(QwynDailyRewardInvolved& view) {
    AddOnce(_involveds, view);
    view.Setup(*this);
}

void QwynDailyRewardSo::UnRegister(QwynDailyRewardInvolved& view) { Remove(_involveds, view); }

void QwynDailyRewardSo::SetReceived(bool received) {
    SaveStore::SetBool(ReceivedKey(day), received);
    _reseived = received;
}

void QwynDailyRewardsSettingsSo::Describe(Fields<QwynDailyRewardsSettingsSo>& fields) {
    fields.Add("rewards", &QwynDailyRewardsSettingsSo::rewards);
}

void QwynDailyRewardsSettingsSo::OnLoaded() {
    // The rest of the module dereferences the entries without a null check and relies on this one.
    if (std::ranges::count(rewards, nullptr) > 0) throw ContentError("rewards: expected a reward in every entry");
}

void QwynDailyRewards::SubsystemRegistration() { QwynLog::Log(SystemName, "SubsystemRegistration"); }

bool QwynDailyRewards::HasRewards() const {
    return _settingsSo && (_lastRewardedDay == 0 || TimeToNextReward() <= TimeSpan::zero());
}

// After a claim at 10:00, at 15:00 this is -5 + 24 = 19 hours.
TimeSpan QwynDailyRewards::TimeToNextReward() const { return (_lastRewardDateTime - Clock::LocalNow()) + kRewardDay; }

void QwynDailyRewards::GiveReward(std::int32_t day) {
    if (!HasRewards()) return;
    if (day != NextDay()) return QwynLog::LogError(SystemName, fmt::format("Reward not available {}!", day));

    // Day and time change before anything is handed out, so a callback that calls `HasRewards` or
    // claims again finds the wait already begun.
    _lastRewardedDay = day;
    _lastRewardDateTime = Clock::LocalNow();
    for (const Ref<QwynDailyRewardSo>& reward : RewardsOf(day)) {
        // `Received` reads each object's own cached flag, so two definitions of one day are both
        // granted in one claim, although they share a saved key.
        if (!reward->Received()) reward->GetReward();
    }
    SaveStore::SetInt(kRewardDayKey, day);
    SaveStore::SetDateTime(kLastRewardKey, _lastRewardDateTime);
    OnChanged();
}

void QwynDailyRewards::Register(QwynDailyRewardInvolved& view) {
    if (!_settingsSo) return;
    view.Clear();
    for (const Ref<QwynDailyRewardSo>& reward : RewardsOf(view.day)) reward->Register(view);
}

// `view.day` must still be the day it was registered with, or the rewards of the old day keep the
// view.
void QwynDailyRewards::UnRegister(QwynDailyRewardInvolved& view) {
    if (!_settingsSo) return;
    for (const Ref<QwynDailyRewardSo>& reward : RewardsOf(view.day)) reward->UnRegister(view);
}

void QwynDailyRewards::Register(QwynDailyRewardsInvolved& listener) {
    if (_settingsSo) AddOnce(_involveds, listener);
}

void QwynDailyRewards::UnRegister(QwynDailyRewardsInvolved& listener) { Remove(_involveds, listener); }

void QwynDailyRewards::OnCreate() {
    QwynSingleton::OnCreate();
    _settingsSo = Resources::Load<QwynDailyRewardsSettingsSo>("QwynDailyRewardsSettings");
    if (!_settingsSo) {
        return QwynLog::LogMissing(Resources::FileOf<QwynDailyRewardsSettingsSo>("QwynDailyRewardsSettings"),
                                   SystemName, "QwynDailyRewardsSettings Not Loaded == null");
    }
    LoadRewardsState();
}

void QwynDailyRewards::OnPause(bool paused) {
    if (!paused && _settingsSo) LoadRewardsState();
}

void QwynDailyRewards::LoadRewardsState() {
    // The time is read once, so that the fallback date can be recognised below by comparing it
    // with `now`.
    const DateTime now = Clock::LocalNow();
    _lastRewardDateTime = SaveStore::GetDateTime(kLastRewardKey, now);
    _lastRewardedDay = SaveStore::GetCount(kRewardDayKey);
    _rewardsCount = static_cast<std::int32_t>(_settingsSo->rewards.size());
    // A claim whose date is lost counts from now. Left unsaved, every load would begin the wait anew.
    if (_lastRewardedDay > 0 && _lastRewardDateTime == now) SaveStore::SetDateTime(kLastRewardKey, now);

    // With 7 entries, day 7 claimed and 24 hours gone, the day returns to 0 and day 1 can be
    // claimed at once.
    if (HasRewards() && AllRewardsReceived()) ResetRewards();
    for (const Ref<QwynDailyRewardSo>& reward : _settingsSo->rewards) {
        reward->CanReceive = HasRewards() && reward->day == NextDay();
    }
}

// Changes memory only. Until the next claim is saved, each load finds the finished cycle again and
// repeats the reset.
void QwynDailyRewards::ResetRewards() {
    _lastRewardedDay = 0;
    _lastRewardDateTime = Clock::LocalNow();
}

// Needs the settings. The result is a separate list, empty for a day without definitions.
std::vector<Ref<QwynDailyRewardSo>> QwynDailyRewards::RewardsOf(std::int32_t day) const {
    std::vector<Ref<QwynDailyRewardSo>> rewards = _settingsSo->rewards;
    std::erase_if(rewards, [day](const Ref<QwynDailyRewardSo>& reward) { return reward->day != day; });
    return rewards;
}

void QwynDailyRewards::OnChanged() const { NotifyEach(_involveds, &QwynDailyRewardsInvolved::OnDailyRewardsChanged); }

}  // namespace Qwyn
