/*
 * Describes the meta module to the engine as two functions, one that registers its types and one
 * that announces the daily rewards subsystem in the log.
 */
#include "meta/module.h"

#include "meta/chests.h"
#include "meta/daily_rewards.h"
#include "meta/harness/test_items.h"
#include "meta/harness/test_rewards.h"
#include "meta/weapons.h"
#include "platform/content/types.h"

namespace Qwyn {
namespace {

// `QwynDailyRewardSo`, `QwynItem` and `QwynItemUI` are absent because they serve as bases; their
// concrete subclasses are listed.
void RegisterTypes() {
    Types::Register<QwynChest>();
    Types::Register<QwynChestUI>();
    Types::Register<QwynDailyRewardInvolved>();
    Types::Register<QwynDailyRewards>();
    Types::Register<QwynDailyRewardsSettingsSo>();
    Types::Register<QwynItemWeapon>();
    Types::Register<QwynTestDailyReward>();
    Types::Register<QwynTestDailyRewardsTimer>();
    Types::Register<QwynTestDailyRewardView>();
    Types::Register<QwynTestInventory>();
    Types::Register<QwynTestOpeningChest>();
    Types::Register<QwynUiItemWeapons>();
}

}  // namespace

Module MetaModule() {
    return {.registerTypes = RegisterTypes, .subsystemRegistration = QwynDailyRewards::SubsystemRegistration};
}

}  // namespace Qwyn
