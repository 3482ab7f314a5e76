#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/content/bindable_event.h"
#include "platform/runtime/component.h"

namespace Qwyn {

/// A short answer to something the player did: a punch of its object's scale, and calls that are bound at set times.
class FeedbackSequence final : public Component {
public:
    struct Step {
        static void Describe(Fields<Step>& fields);

        float delay = 0;  ///< Seconds after the step before.
        BindableEvent<> calls;
    };

    static void Describe(Fields<FeedbackSequence>& fields);

    /// Starts over when it is playing already, and does nothing while it is not active.
    void Play();

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDeactivate() override;

    void Punch();
    void EndPunch();
    void RunDueSteps();

    std::vector<Step> _steps;
    float _punch = 0;  ///< 0.2 swells the object by about a fifth.
    float _punchTime = 0.3f;
    bool _playOnStart = false;

    std::optional<std::size_t> _nextStep;
    float _sinceStep = 0;
    std::optional<Vec3> _restScale;  ///< Set during a punch.
    float _sincePlay = 0;
};

}  // namespace Qwyn
