#pragma once

#include <cstdint>

#include "game/pin_pong.h"
#include "platform/runtime/component.h"

/// Slides one piece of an obstacle to and fro along a local axis. It starts at the minimum, wherever it was placed.
class DxMover : public Qwyn::Component {
public:
    enum class TypeMove : std::int32_t { XPosition, YPosition, ZPosition };

    struct Settings {
        static void Describe(Qwyn::Fields<Settings>& fields);

        float MinValue = 0;
        float MaxValue = 0;
        TypeMove MoveType = TypeMove::XPosition;
    };

    static void Describe(Qwyn::Fields<DxMover>& fields);

private:
    void OnStart() override { _currentValue = _settings.MinValue; }
    void OnFixedUpdate() override;

    Settings _settings;
    Qwyn::Ref<Qwyn::Transform> _target;
    float _speedMove = 1;  ///< Units a second.
    PinPong _pinPong;
    float _currentValue = 0;
};
