#pragma once

#include <string>

#include "analytics/providers/hub_provider.h"

namespace Qwyn {

/// Starts attribution tracking and forwards every event to Adjust. It has no guard: its failure ends the dispatch.
class QwynAdjustProvider final : public HubProvider {
public:
    static void SubsystemRegistration() { AddFactory<QwynAdjustProvider>("QwynAdjustProvider"); }

    QwynAdjustProvider() : HubProvider(OnLogEvent) {}
    void Initialize(bool consent) override;

private:
    static void OnLogEvent(const QwynGameEvent& gameEvent);

    std::string _token;
};

}  // namespace Qwyn
