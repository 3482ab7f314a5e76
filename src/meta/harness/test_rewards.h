#pragma once

#include <cstdint>
#include <optional>

#include "meta/daily_reward_views.h"
#include "meta/daily_rewards.h"

namespace Qwyn {

class Image;
class Sprite;
class Text;

/// A reward that is handed out as a line in the log.
class QwynTestDailyReward final : public QwynDailyRewardSo {
public:
    static void Describe(Fields<QwynTestDailyReward>& fields);

    void GetReward() override;

    Ref<Sprite> icon;
    std::int32_t amount = 0;
};

/// Shows one day's `QwynTestDailyReward`, and whether it is received or waiting to be claimed. It names its object
/// after the day.
class QwynTestDailyRewardView final : public QwynDailyRewardInvolved {
public:
    static void Describe(Fields<QwynTestDailyRewardView>& fields);

    void OnEditFrame() override;

private:
    void OnUpdateUi() override;
    /// Nothing announces that a new day has begun.
    void OnUpdate() override;

    Ref<Text> _title;
    Ref<Image> _icon;
    Ref<Text> _amount;
    Ref<SceneObject> _readyMark;
    Ref<SceneObject> _receivedMark;
};

/// Counts down to the next reward in the text on its object.
class QwynTestDailyRewardsTimer final : public QwynDailyRewardsInvolved {
public:
    static void Describe(Fields<QwynTestDailyRewardsTimer>& fields);

    void OnDailyRewardsChanged() override { Show(); }

private:
    void OnEnabled() override;
    void OnDisabled() override { _rewards = nullptr; }
    void OnUpdate() override { Show(); }

    void Show();

    Ref<QwynDailyRewards> _rewards;
    std::optional<std::chrono::seconds> _shown;
};

}  // namespace Qwyn
