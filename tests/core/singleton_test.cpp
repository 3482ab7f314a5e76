/*
 * Checks the log's colour markup, the life of a singleton and the hooks that wait for one. The
 * tests use Manager as their singleton and step the engine wherever a destruction, a wait or a
 * delayed hook needs frames to take effect. Dependent records its hooks as letters, so one string
 * shows how often and in what order they ran.
 */
#include "core/singleton.h"

#include "boot/game_core.h"
#include "core/behaviour_with_wait.h"
#include "core/log.h"
#include "support/engine_test.h"

namespace Qwyn {

// Its full name, Qwyn.Manager, appears in the expected object name and log line, so a move to
// another namespace changes both.
struct Manager : QwynSingleton<Manager> {};

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using Logger = StartedEngineTest;

TEST_F(Logger, WritesErrorsOnly) {
    QwynLog::Log("System", "note");
    QwynLog::LogWarning("orange", "System", "warning");
    EXPECT_THAT(LogLines(), IsEmpty());

    QwynLog::LogError("System", "broken");
    QwynLog::LogError("", "System", "");
    EXPECT_THAT(TakeErrors(), ElementsAre("<color=red>[System] broken</color>", "<color=>[System] </color>"));
}

using Singleton = StartedEngineTest;

TEST_F(Singleton, TheAccessorCreatesOneInTheSceneAndBootCannotMoveIt) {
    EXPECT_TRUE(Manager::IsDestroyed());
    const Ref<Manager> manager = Manager::Instance();
    Manager::InstantiateSingleton(true);

    EXPECT_EQ(Manager::Instance(), manager);
    EXPECT_EQ(manager->Object().Name(), "[Qwyn] Qwyn.Manager");
    EXPECT_FALSE(manager->Object().Parent());
    EXPECT_EQ(manager->Object().OwningScene().Get(), &Scenes::Active());
}

TEST_F(Singleton, OneUnderTheRootBelongsToNoOpenScene) {
    Manager::InstantiateSingleton(true);
    EXPECT_EQ(Manager::Instance()->Object().Parent()->Name(), "[Qwyn] Singletons");
    EXPECT_NE(Manager::Instance()->Object().OwningScene().Get(), &Scenes::Active());
}

TEST_F(Singleton, ADuplicateTakesOverAndTheLastOneEndsTheType) {
    Manager& first = SceneObject::Create("First").Add<Manager>();
    Manager& second = SceneObject::Create("Second").Add<Manager>();
    EXPECT_EQ(Manager::Instance().Get(), &first);

    Destroy(first.Object());
    Step();
    // HasInstance is asked before Instance, which goes on to find the remaining duplicate.
    EXPECT_FALSE(Manager::HasInstance());
    EXPECT_EQ(Manager::Instance().Get(), &second);

    Destroy(second.Object());
    Step();
    // With the last one destroyed the accessor no longer creates: it returns nothing and logs the
    // closing message. Adding a component by hand still brings an instance back.
    EXPECT_FALSE(Manager::Instance());
    EXPECT_THAT(LogLines(), ElementsAre("Приложение закрывается!Qwyn.Manager"));

    SceneObject::Create("Third").Add<Manager>();
    EXPECT_TRUE(Manager::HasInstance());
}

TEST_F(Singleton, OneThatWasEnabledTwiceIsCreatedAnew) {
    Manager::Instance()->SetEnabled(false);
    Manager::Instance()->SetEnabled(true);
    Destroy(Manager::Instance()->Object());
    Step();
    EXPECT_TRUE(Manager::Instance());
}

TEST_F(Singleton, WaitingLooksEveryTenFramesAndCreatesNothing) {
    const Task waiting = Manager::WaitInstance();
    Step(11);
    EXPECT_TRUE(Manager::IsDestroyed());

    Manager::InstantiateSingleton();
    EXPECT_TRUE(Manager::WaitInstance().IsDone());
    // The wait looks again at frame 20: 11 + 8 frames are one short, the ninth completes it.
    Step(8);
    EXPECT_FALSE(waiting.IsDone());
    Step();
    EXPECT_TRUE(waiting.IsDone());
}

struct Dependent : QwynBehaviourWithWait<Manager> {
    void QwynOnEnable() override { hooks += "E"; }
    void QwynOnDisable() override { hooks += "D"; }

    std::string hooks;
};

class BehaviourWithWait : public StartedEngineTest {
protected:
    static Dependent& Create() { return SceneObject::Create("Dependent").Add<Dependent>(); }
    static void FinishBoot() { QwynGameCore::SetState(QwynGameCore::CoreState::LoadedAllSystems); }
};

TEST_F(BehaviourWithWait, HooksWaitForBootAndFollowTheLastSwitch) {
    Manager::InstantiateSingleton();
    Dependent& on = Create();
    Dependent& off = Create();
    Dependent& onAgain = Create();
    Dependent& onAgainAtOnce = Create();
    for (Dependent* dependent : {&off, &onAgain, &onAgainAtOnce}) dependent->SetEnabled(false);
    onAgainAtOnce.SetEnabled(true);
    Step(2);
    onAgain.SetEnabled(true);
    Step(2);
    EXPECT_EQ(on.hooks + off.hooks, "");

    FinishBoot();
    Step();
    // A component disabled before boot ended gets a D though it never had an E. Switches with
    // frames between them leave just the last one's hook, but off and on again within one frame
    // leaves two enabling hooks, hence EE.
    EXPECT_THAT((std::vector{on.hooks, off.hooks, onAgain.hooks, onAgainAtOnce.hooks}),
                ElementsAre("E", "D", "E", "EE"));
    // Once boot is over and the singleton exists, the hooks run inside SetEnabled, with no Step
    // needed.
    on.SetEnabled(false);
    on.SetEnabled(true);
    EXPECT_EQ(on.hooks, "EDE");
}

TEST_F(BehaviourWithWait, OnlyEnablingWaitsForTheSingleton) {
    FinishBoot();
    Dependent& on = Create();
    Dependent& off = Create();
    off.SetEnabled(false);
    Step(2);
    EXPECT_EQ(on.hooks, "");

    Manager::InstantiateSingleton();
    Step();
    EXPECT_EQ(on.hooks, "E");
    // This one was disabled while no Manager existed, and it has neither hook in the step that
    // enables the other.
    EXPECT_EQ(off.hooks, "");
}

}  // namespace
}  // namespace Qwyn
