#include "analytics/module.h"

#include "analytics/application.h"
#include "analytics/milestones.h"
#include "platform/content/types.h"

namespace Qwyn {
namespace {

void RegisterTypes() { Types::Register<QwynAnalyticsApplication>(); }

void SubsystemRegistration() {
    QwynRetentionDetector::SubsystemRegistration();
    QwynRewardVideo::SubsystemRegistration();
}

}  // namespace

Module AnalyticsModule() { return {.registerTypes = RegisterTypes, .subsystemRegistration = SubsystemRegistration}; }

}  // namespace Qwyn
