#pragma once

#include <memory>

#include "platform/runtime/component.h"

namespace Qwyn {

class Obstacle;

/// Makes the `Track` of its object an obstacle: flat, and as wide as the ribbon with its edges.
class TrackCollider final : public Component {
public:
    static void Describe(Fields<TrackCollider>& fields);

    TrackCollider();
    ~TrackCollider() override;

private:
    void OnActivate() override;
    void OnDeactivate() override;

    std::unique_ptr<Obstacle> _obstacle;
};

}  // namespace Qwyn
