/*
 * Records the order in which callbacks run by letting them append letters to one shared string,
 * then compares that string with the expected one. The update loop is tested through components on
 * objects named by one letter, the coroutine helpers and the dispatcher through actions that note
 * a letter or throw. A test moves time on itself, with Step or StepSeconds, between its
 * comparisons.
 */
#include <thread>

#include "core/coroutines.h"
#include "core/main_thread_dispatcher.h"
#include "core/update_loop.h"
#include "support/engine_test.h"

namespace Qwyn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::string calls;

std::function<void()> Note(char letter) {
    return [letter] { calls += letter; };
}

void Fail() { throw std::runtime_error("on purpose"); }

struct Letter : QwynBehaviour<Letter>, IQwynBehaviourUpdate {
    void QwynUpdate() override {
        calls += Object().Name();
        // The member is emptied before the call, so an action that throws is not run again in the
        // next pass.
        if (then) std::exchange(then, {})();
    }

    std::function<void()> then;  ///< Runs in the next update.
};

class UpdateLoop : public StartedEngineTest {
protected:
    UpdateLoop() { QwynUpdateLoop::InstantiateSingleton(true); }

    static void Create(std::string_view letters) {
        for (const char letter : letters) SceneObject::Create({letter}).Add<Letter>();
    }
    static Letter& Get(char letter) { return Find(std::string{letter}).Require<Letter>(); }
    static std::string NextPass() {
        calls.clear();
        Step();
        return calls;
    }
};

// Holes are filled from the end of the list, front holes first. For AE the last enabled entry is
// D, which takes the place of A and gives DBC; for BA, E goes to the first place and D to the
// second, giving EDC.
TEST_F(UpdateLoop, TheLastEnabledEntryFillsEachHole) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", "ABCDE"}, {"C", "ABED"}, {"E", "ABCD"}, {"DE", "ABC"}, {"AE", "DBC"}, {"BA", "EDC"}, {"ABCDE", ""}};
    for (const auto& [disabled, order] : cases) {
        Create("ABCDE");
        for (const char letter : disabled) Get(letter).SetEnabled(false);
        EXPECT_EQ(NextPass(), order) << disabled;

        for (const char letter : std::string_view("ABCDE")) Destroy(Get(letter).Object());
        Step(2);
    }
}

TEST_F(UpdateLoop, ABehaviourThatIsEnabledAgainKeepsItsOneEntry) {
    Create("ABC");
    Get('A').SetEnabled(false);
    Get('A').SetEnabled(true);
    EXPECT_EQ(NextPass(), "ABC");

    // This time a pass comes between the two switches: C fills the hole, and A returns as a new
    // last entry.
    Get('A').SetEnabled(false);
    EXPECT_EQ(NextPass(), "CB");
    Get('A').SetEnabled(true);
    EXPECT_EQ(NextPass(), "CBA");
}

TEST_F(UpdateLoop, ChangesAndFailuresDuringAPassDoNotDisturbIt) {
    Create("ABC");
    Get('A').then = [] {
        Get('B').SetEnabled(false);
        Create(std::string(300, 'x'));
        Fail();
    };
    // B is still called in the pass that disabled it, and the 300 new entries wait for the next,
    // where the last x takes the place of B: A, x, C and 299 more.
    EXPECT_EQ(NextPass(), "ABC");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("on purpose")));
    EXPECT_EQ(NextPass(), "AxC" + std::string(299, 'x'));
}

TEST_F(UpdateLoop, ARemovalWithoutADisabledBehaviourIsReported) {
    QwynUpdateLoop::Remove();
    Step();
    EXPECT_THAT(TakeErrors(), testing::AllOf(testing::SizeIs(2), testing::Each(HasSubstr("remove counter wrong"))));
}

// The parameters are taken by value because the coroutine's frame outlives the call.
Routine Wrap(char letter, double seconds, std::function<void()> action) {
    calls += letter;
    co_await Seconds(seconds);
    action();
}

using CoroutineHost = StartedEngineTest;

TEST_F(CoroutineHost, ActionsRunAfterTheirWaitUnlessStopped) {
    // Equal bounds leave one possible wait, a full second: after 0.9 more seconds r is still
    // absent, after another 0.2 it has run.
    QwynCoroutine::WaitForSecondsRandom(1, 1, Note('r'));
    QwynCoroutine::WaitForSeconds(0, Note('s'));
    QwynCoroutine::WaitForEndOfFrame(Note('e'));
    QwynCoroutine::Stop(QwynCoroutine::WaitForSeconds(0, Note('!')));
    EXPECT_EQ(calls, "");

    Step();
    EXPECT_EQ(calls, "se");
    QwynCoroutine::WaitForFixedUpdate(Note('f'));
    StepSeconds(0.9);
    EXPECT_EQ(calls, "sef");
    StepSeconds(0.2);
    EXPECT_EQ(calls, "sefr");
}

TEST_F(CoroutineHost, QueuedRoutinesRunOneAfterAnotherPastAFailure) {
    QwynCoroutine::AddCoroutineToQueue(Wrap('A', 2, Note('a')));
    QwynCoroutine::AddCoroutineToQueue(Wrap('B', 0, Fail));
    QwynCoroutine::AddCoroutineToQueue(Wrap('C', 0, Note('c')));
    StepSeconds(1.9);
    EXPECT_EQ(calls, "A");
    StepSeconds(0.3);
    EXPECT_EQ(calls, "AaBCc");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("on purpose")));
}

TEST_F(CoroutineHost, TheFacadeDoesNothingAfterQuitting) {
    QwynCoroutines::InstantiateSingleton(true);
    QwynCoroutineQueue::InstantiateSingleton(true);
    Shutdown();

    EXPECT_FALSE(QwynCoroutine::Start(Wrap('A', 0, Fail)).IsRunning());
    QwynCoroutine::AddCoroutineToQueue(Wrap('B', 0, Fail));
    EXPECT_EQ(calls, "");
}

using Dispatcher = StartedEngineTest;
using PlayMode = QwynMainThreadDispatcherPlayMode;

TEST_F(Dispatcher, DrainsInOrderAndAFailureDelaysTheRestByAFrame) {
    PlayMode::Enqueue([] { PlayMode::Enqueue(Note('c')); });
    PlayMode::Enqueue(std::function<void()>());
    PlayMode::Enqueue(Wrap('a', 100, Fail));
    // An exception from EnqueueAsync goes into its future and does not interrupt the drain, unlike
    // the plain Enqueue of Fail below, which leaves d for the next frame.
    std::future<bool> failed = PlayMode::EnqueueAsync(Fail);
    std::future<bool> done = PlayMode::EnqueueAsync(Note('b'));
    PlayMode::InstantiateSingleton(true);
    Step();
    EXPECT_EQ(calls, "abc");
    EXPECT_TRUE(done.get());
    EXPECT_THROW(failed.get(), std::runtime_error);

    PlayMode::Enqueue(Fail);
    PlayMode::Enqueue(Note('d'));
    Step();
    EXPECT_EQ(calls, "abc");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("on purpose")));
    Step();
    EXPECT_EQ(calls, "abcd");
}

TEST_F(Dispatcher, TakesWorkFromOtherThreadsFromBeforeItExistsUntilAfterQuitting) {
    constexpr int kActions = 2000;
    const std::thread::id mainThread = std::this_thread::get_id();
    // Counts an action only if it ran in turn and on the main thread. After one that did not, no
    // later index matches, so the final count falls short.
    int next = 0;
    // Declared after the variables it refers to, so its destructor stops and joins the thread
    // while they still exist. Until then the thread goes on queueing, also during Shutdown.
    const std::jthread worker([&](const std::stop_token& stop) {
        for (int i = 0; i < kActions; ++i) {
            VbMainThreadDispatcher::Enqueue([&, i] { next += i == next && std::this_thread::get_id() == mainThread; });
        }
        for (; !stop.stop_requested(); std::this_thread::yield()) PlayMode::EnqueueAsync([] {});
    });

    PlayMode::InstantiateSingleton(true);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (next < kActions && std::chrono::steady_clock::now() < giveUp) Step();
    EXPECT_EQ(next, kActions);
    Shutdown();
}

}  // namespace
}  // namespace Qwyn
