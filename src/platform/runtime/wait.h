#pragma once

#include <coroutine>
#include <cstdint>

namespace Qwyn {

/// The points of a frame at which coroutines go on.
enum class WaitPoint : std::int32_t { Update, FixedStep, EndOfFrame };

/// What a `Task` or a `Routine` can `co_await`. It counts from the `co_await`, and never ends inside it.
struct Wait {
    bool await_ready() const { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> coroutine) const {
        coroutine.promise().Suspend(*this);
    }
    void await_resume() const {}

    WaitPoint point = WaitPoint::Update;
    std::int32_t frames = 1;
    double seconds = 0;
    double realSeconds = 0;
};

inline Wait NextFrame() { return {}; }
inline Wait Frames(std::int32_t count) { return {.frames = count}; }
/// Scaled game time.
inline Wait Seconds(double seconds) { return {.seconds = seconds}; }
inline Wait Milliseconds(double milliseconds) { return Seconds(milliseconds / 1000); }
inline Wait RealSeconds(double seconds) { return {.realSeconds = seconds}; }
inline Wait NextFixedStep() { return {.point = WaitPoint::FixedStep, .frames = 0}; }
inline Wait EndOfFrame() { return {.point = WaitPoint::EndOfFrame, .frames = 0}; }

/// A wait that has begun.
class Deadline {
public:
    Deadline() = default;
    explicit Deadline(const Wait& wait);

    bool IsDue(WaitPoint point) const;

private:
    WaitPoint _point = WaitPoint::Update;
    std::int64_t _frame = 0;
    double _time = 0;
    double _realTime = 0;
};

}  // namespace Qwyn
