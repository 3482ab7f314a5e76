#pragma once

#include <cstdint>

#include "platform/runtime/component.h"

/// Knocks the pickups that the tornado holds out of it when they touch the trigger of its object.
class DxTraps : public Qwyn::Component {
public:
    enum class TypeOfExposure : std::int32_t {
        PushAway,        ///< Thrown along the trap's own forward axis.
        WithoutImpacts,  ///< Dropped onto the track.
        Abyss,           ///< Dropped through the track. The trap's own mesh is hidden.
        Disable,
    };

    static void Describe(Qwyn::Fields<DxTraps>& fields);

private:
    void OnStart() override;
    void OnEditFrame() override;
    void OnTriggerEnter(Qwyn::SceneObject& other) override;

    bool IsAbyss() const;
    void ShowMesh(bool shown);

    TypeOfExposure _typeOfExposure = TypeOfExposure::PushAway;
    Qwyn::Ref<Qwyn::Transform> _impactVector;  ///< Only arms a push-away trap: its direction does not count.
};
