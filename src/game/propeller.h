#pragma once

#include <cstdint>

#include "platform/runtime/component.h"

/// Spins one piece of an obstacle about its own axes.
class DxPropeller : public Qwyn::Component {
public:
    enum class TypeRotate : std::int32_t { XRotate, YRotate, ZRotate, Combo };

    static void Describe(Qwyn::Fields<DxPropeller>& fields);

private:
    void OnUpdate() override;

    Qwyn::Vec3 Axes() const;

    float _speedRotate = 0.5f;  ///< One unit turns five degrees a second.
    Qwyn::Ref<Qwyn::Transform> _propeller;
    TypeRotate _typeRotate = TypeRotate::XRotate;
};
