/*
 * Bundles two hooks for the engine: one registers the application type, the other lets each
 * provider and milestone class register itself. The second makes its calls in a fixed order, and
 * the order of the providers matters.
 */
#include "analytics/module.h"

#include "analytics/application.h"
#include "analytics/milestones.h"
#include "analytics/providers/adjust/provider.h"
#include "analytics/providers/brezzo/provider.h"
#include "analytics/providers/facebook/provider.h"
#include "analytics/providers/game_analytics/provider.h"
#include "platform/content/types.h"

namespace Qwyn {
namespace {

void RegisterTypes() { Types::Register<QwynAnalyticsApplication>(); }

void SubsystemRegistration() {
    GameAnalyticsProvider::SubsystemRegistration();
    QwynFacebookAnalyticsProvider::SubsystemRegistration();
    QwynBrezzoAnalyticsProvider::SubsystemRegistration();
    QwynAdjustProvider::SubsystemRegistration();  // Last, as its failure keeps an event from those after it.
    // This call and the next only queue a LoadLocal in the loader's lists; no stored value is read
    // yet.
    QwynRetentionDetector::SubsystemRegistration();
    QwynRewardVideo::SubsystemRegistration();
}

}  // namespace

Module AnalyticsModule() { return {.registerTypes = RegisterTypes, .subsystemRegistration = SubsystemRegistration}; }

}  // namespace Qwyn
