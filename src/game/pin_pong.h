#pragma once

/// Linear steps towards a value, or to and fro between two.
class PinPong {
public:
    /// One step from `a` towards `b`, which it can overshoot.
    static float SmoothStep(float a, float b, float step) { return a > b ? a - step : a < b ? a + step : b; }

    /// One step in the current direction, upwards at first. It can pass a bound by up to one step before it turns.
    float Pong(float current, float min, float max, float step) {
        current += _moveRight ? step : -step;
        if (_moveRight ? max <= current : min >= current) _moveRight = !_moveRight;
        return current;
    }

private:
    bool _moveRight = true;
};
