#pragma once

#include <cstdint>

#include "platform/runtime/component.h"
#include "platform/runtime/task.h"

namespace Qwyn {

class QwynDailyRewards;
class QwynDailyRewardSo;

/// What views and listeners share: each is registered with the daily rewards while it is active, and waits for the
/// module when that comes up later.
class QwynDailyRewardsClient : public Component {
protected:
    void OnActivate() override { JoinWhenPossible(); }
    void OnDeactivate() override { LeaveWhenPossible(); }

private:
    virtual void Join(QwynDailyRewards& rewards) = 0;
    /// At once on deactivation, whether or not there is a module to leave.
    virtual void BeforeLeaving() {}
    virtual void Leave(QwynDailyRewards& rewards) = 0;

    Task JoinWhenPossible();
    Task LeaveWhenPossible();

    bool disabled = false;
};

/// Base of the view of one day of the reward cycle.
class QwynDailyRewardInvolved : public QwynDailyRewardsClient {
public:
    static void Describe(Fields<QwynDailyRewardInvolved>& fields);

    /// Claims this view's day, creating the module when there is none. Bind it to a button.
    void GiveReward();
    /// Shows this reward.
    void Setup(QwynDailyRewardSo& rewardSo);

    /// A reward of this day has just been granted.
    virtual void OnReward();
    /// Just before the view is bound to the rewards of its day, of which there may be none.
    virtual void Clear() {}

    std::int32_t day = 0;  ///< From 1.

protected:
    /// Refreshes the display from `_rewardSo`.
    virtual void OnUpdateUi() {}

    bool _initialized = false;  ///< It has registered at least once.
    Ref<QwynDailyRewardSo> _rewardSo;

private:
    void Join(QwynDailyRewards& rewards) final;
    void Leave(QwynDailyRewards& rewards) final;
};

/// Base of a component that hears of every accepted claim.
class QwynDailyRewardsInvolved : public QwynDailyRewardsClient {
public:
    virtual void OnDailyRewardsChanged() {}

protected:
    /// Once it has registered.
    virtual void OnEnabled() = 0;
    /// At once when it is deactivated, even if it never registered.
    virtual void OnDisabled() = 0;

private:
    void Join(QwynDailyRewards& rewards) final;
    void BeforeLeaving() final { OnDisabled(); }
    void Leave(QwynDailyRewards& rewards) final;
};

}  // namespace Qwyn
