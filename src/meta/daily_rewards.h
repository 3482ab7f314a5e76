#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/singleton.h"
#include "platform/host/date_time.h"
#include "platform/runtime/asset.h"

namespace Qwyn {

class QwynDailyRewardInvolved;
class QwynDailyRewardsInvolved;

/// One reward of one day of the cycle. A game derives from it and hands the reward out in `GetReward`.
///
/// A new cycle leaves `Received` set, so a reward is granted once ever. A game that wants it again calls `Reset`.
class QwynDailyRewardSo : public Asset {
public:
    static void Describe(Fields<QwynDailyRewardSo>& fields);
    void OnLoaded() override;

    /// Saved by day: all definitions of one day share the stored flag.
    bool Received() const { return _reseived; }
    /// Marks the reward as received and tells its views.
    virtual void GetReward();
    void Reset() { SetReceived(false); }

    /// Binds the view and has it show this reward.
    void Register(QwynDailyRewardInvolved& view);
    void UnRegister(QwynDailyRewardInvolved& view);

    std::int32_t day = 0;     ///< From 1.
    bool CanReceive = false;  ///< As of the module's last state load; a claim does not change it.

protected:
    QwynDailyRewardSo() = default;

private:
    void SetReceived(bool received);

    bool _reseived = false;
    std::vector<Ref<QwynDailyRewardInvolved>> _involveds;
};

/// The resource "QwynDailyRewardsSettings".
class QwynDailyRewardsSettingsSo final : public Asset {
public:
    static void Describe(Fields<QwynDailyRewardsSettingsSo>& fields);
    void OnLoaded() override;

    std::vector<Ref<QwynDailyRewardSo>> rewards;  ///< The cycle has as many days as this has entries.
};

/// Hands out the days of the reward cycle in order, each at least 24 hours after the last. Staying away costs nothing.
/// A finished cycle starts over when the module is created or the application returns from a pause.
///
/// It lives in the scene that holds it. Without its settings asset it logs an error and does nothing.
class QwynDailyRewards final : public QwynSingleton<QwynDailyRewards> {
public:
    static constexpr std::string_view SystemName = "QwynDailyRewards";

    static void SubsystemRegistration();

    /// Whether a day can be claimed now.
    bool HasRewards() const;
    /// Until 24 hours after the last claim; negative from then on.
    TimeSpan TimeToNextReward() const;
    /// Claims that day. Too early a claim is ignored, and one out of order is an error in the log.
    void GiveReward(std::int32_t day);

    /// Binds the view to the definitions of its day.
    void Register(QwynDailyRewardInvolved& view);
    void UnRegister(QwynDailyRewardInvolved& view);
    void Register(QwynDailyRewardsInvolved& listener);
    void UnRegister(QwynDailyRewardsInvolved& listener);

private:
    void OnCreate() override;
    void OnPause(bool paused) override;

    void LoadRewardsState();
    void ResetRewards();
    bool AllRewardsReceived() const { return _lastRewardedDay >= _rewardsCount; }
    std::int32_t NextDay() const { return SaturatingAdd(_lastRewardedDay, 1); }
    std::vector<Ref<QwynDailyRewardSo>> RewardsOf(std::int32_t day) const;
    void OnChanged() const;

    Ref<QwynDailyRewardsSettingsSo> _settingsSo;
    std::vector<Ref<QwynDailyRewardsInvolved>> _involveds;
    DateTime _lastRewardDateTime;       ///< Of the last claim or reset, in local time.
    std::int32_t _lastRewardedDay = 0;  ///< 0 while no day of this cycle has been claimed.
    std::int32_t _rewardsCount = 0;
};

}  // namespace Qwyn
