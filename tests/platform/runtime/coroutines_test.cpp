/*
 * Starts coroutines that append strings to one shared list, advances the engine by a counted
 * number of frames, and compares the list with the expected order. The templates run both as a
 * Task, which the bare call starts, and as a Routine, which goes through a worker's StartRoutine,
 * so that both kinds are held to the same waits and failures.
 */
#include "platform/runtime/task.h"
#include "platform/runtime/time.h"
#include "support/engine_test.h"

namespace Qwyn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

std::vector<std::string> steps;

class Worker : public Component {
public:
    Task Outlive() {
        co_await Frames(3);
        steps.push_back(_text + (IsAlive() ? " alive" : " destroyed"));
    }

    Routine Count() {
        for (;;) {
            steps.push_back("count");
            co_await NextFrame();
        }
    }

    Routine SwitchOff() {
        // Switching the object off does not cut the routine short here: it runs on to its next
        // wait and is not resumed from there.
        Object().SetActive(false);
        steps.push_back("reaches its wait");
        co_await NextFrame();
        steps.push_back("never");
    }

private:
    // Text of this length lies in a heap block of its own, so reading it after the string's
    // destructor would touch freed memory.
    std::string _text = "a member that is too long for a short string,";
};

// Both parameters are taken by value and so live in the coroutine's frame; a reference to a
// caller's temporary would dangle after the first wait.
template <class Coroutine>
Coroutine NoteAfter(Wait wait, std::string note) {
    co_await wait;
    steps.push_back(note);
}

template <class Coroutine>
Coroutine FailLater() {
    co_await NextFrame();
    throw std::runtime_error("boom");
}

template <class Coroutine>
Coroutine Chain(Coroutine first, Coroutine second) {
    try {
        co_await first;
    } catch (const std::runtime_error&) {
        steps.push_back("caught");
    }
    co_await second;
    steps.push_back("done");
}

class Coroutines : public StartedEngineTest {
protected:
    Ref<Worker> worker = SceneObject::Create("worker").Add<Worker>();
};

TEST_F(Coroutines, WaitAsLongAsTheyAskTo) {
    // A frame lasts a sixtieth of a second: half a second is 30 frames, and 20 ms, which is 1.2
    // frames, ends at the second. A wait of zero seconds still takes one frame.
    const std::pair<Wait, int> cases[] = {{NextFrame(), 1},     {Frames(5), 5},    {Seconds(0), 1},
                                          {Seconds(0.5), 30},   {EndOfFrame(), 1}, {Milliseconds(20), 2},
                                          {RealSeconds(0.1), 6}};
    for (const auto& [wait, frames] : cases) {
        steps.clear();
        NoteAfter<Task>(wait, "task");
        worker->StartRoutine(NoteAfter<Routine>(wait, "routine"));
        Step(frames - 1);
        EXPECT_THAT(steps, IsEmpty()) << frames;
        Step();
        EXPECT_THAT(steps, ElementsAre("task", "routine")) << frames;
    }
}

TEST_F(Coroutines, OnlyRealTimePassesAtScaleZero) {
    Time::SetScale(0);
    NoteAfter<Task>(Seconds(0.1), "scaled");
    NoteAfter<Task>(NextFixedStep(), "fixed");
    NoteAfter<Task>(RealSeconds(0.1), "real");
    Step(60);
    EXPECT_THAT(steps, ElementsAre("real"));
}

TEST_F(Coroutines, AMemberTaskResumesAfterItsComponentIsDestroyed) {
    worker->Outlive();
    Destroy(worker->Object());
    Step();
    EXPECT_FALSE(worker);
    Step(2);
    EXPECT_THAT(steps, ElementsAre(testing::EndsWith("string, destroyed")));
}

TEST_F(Coroutines, AFailureReachesTheAwaiterOrElseTheLog) {
    // The default Task has nothing to wait for, so this chain goes from its catch straight to
    // "done".
    Chain(FailLater<Task>(), Task());
    worker->StartRoutine(Chain(FailLater<Routine>(), NoteAfter<Routine>(NextFrame(), "second")));
    Step(2);
    EXPECT_THAT(steps, ElementsAre("caught", "done", "caught", "second", "done"));
    EXPECT_FALSE(EngineLog::HasFailed());

    FailLater<Task>();
    worker->StartRoutine(FailLater<Routine>());
    Step();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("boom"), HasSubstr("boom")));
    EXPECT_TRUE(EngineLog::HasFailed());
}

TEST_F(Coroutines, RoutinesStopWithTheirObjectButNotWithTheirSwitch) {
    const Routine counting = worker->StartRoutine(Chain(worker->Count(), Routine()));
    worker->SetEnabled(false);
    Step();
    EXPECT_TRUE(counting.IsRunning());

    worker->StartRoutine(worker->SwitchOff());
    worker->Object().SetActive(true);
    Step(2);
    EXPECT_FALSE(counting.IsRunning());
    // One count comes from the start and one from the frame in which the component was disabled.
    // Switching the object back on does not revive the routine.
    EXPECT_THAT(steps, ElementsAre("count", "count", "reaches its wait"));
}

TEST_F(Coroutines, ShutdownDestroysThoseStillWaiting) {
    // The lambda captures nothing, because captures would stay in the closure and not in the
    // coroutine's frame. As a parameter, the shared pointer is released when the frame is
    // destroyed, which the use count shows.
    const auto hold = [](std::shared_ptr<int> held, Task other) -> Task {
        co_await other;
        ++*held;
    };
    const auto held = std::make_shared<int>(0);
    hold(held, worker->Outlive());
    worker->StartRoutine(worker->Count());
    Shutdown();
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_EQ(*held, 0);
}

}  // namespace
}  // namespace Qwyn
