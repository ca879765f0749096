#include "framework/Lib/Algorithms/FiniteStateMachine/FSM.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace FsmTestStates {

struct Owner {
  std::vector<std::string> log;
};

using Lib::Algorithms::FiniteStateMachine::FSM;
using Lib::Algorithms::FiniteStateMachine::State;

// Logs its steps into the owner, under its label.
class Logged : public State<Owner> {
 public:
  explicit Logged(std::string label) : m_label(std::move(label)) {}
  void Enter() override { Entity()->log.push_back("enter " + m_label); }
  void Update() override { Entity()->log.push_back("update " + m_label); }
  void Exit() override { Entity()->log.push_back("exit " + m_label); }

 private:
  std::string m_label;
};

class IdleState final : public Logged {
 public:
  using Logged::Logged;
};
class WalkState final : public Logged {
 public:
  using Logged::Logged;
};
class RunState final : public Logged {
 public:
  using Logged::Logged;
};

}  // namespace FsmTestStates

namespace {

using namespace FsmTestStates;
using Log = std::vector<std::string>;

struct Machine {
  Owner owner;
  FSM<Owner> fsm{owner};
  std::shared_ptr<IdleState> idle = std::make_shared<IdleState>("idle");
  std::shared_ptr<WalkState> walk = std::make_shared<WalkState>("walk");
  std::shared_ptr<RunState> run = std::make_shared<RunState>("run");
};

TEST(FSMTest, WithoutAStateUpdateWaitsForAnAnyTransition) {
  Machine m;
  bool go = false;
  m.fsm.AddTransition(m.idle, m.walk, [] { return true; });  // idle is not running: never polled
  m.fsm.AddAnyTransition(m.idle, [&] { return go; });
  m.fsm.Update();
  m.fsm.Update();
  EXPECT_EQ(m.fsm.CurrentState(), nullptr);
  EXPECT_TRUE(m.owner.log.empty());
  EXPECT_EQ(m.fsm.GetTransition(), nullptr);
  go = true;
  m.fsm.Update();
  // Entered and updated in the same step.
  EXPECT_EQ(m.owner.log, (Log{"enter idle", "update idle"}));
  EXPECT_EQ(m.fsm.CurrentState(), m.idle);
  EXPECT_EQ(m.fsm.PreviousState(), nullptr);
}

TEST(FSMTest, ChangeStateExitsEntersAndSetsTheStateUp) {
  Machine m;
  m.fsm.ChangeState(m.idle);
  m.fsm.ChangeState(m.walk);
  EXPECT_EQ(m.owner.log, (Log{"enter idle", "exit idle", "enter walk"}));
  EXPECT_EQ(m.fsm.CurrentState(), m.walk);
  EXPECT_EQ(m.fsm.PreviousState(), m.idle);
  EXPECT_EQ(m.walk->Entity(), &m.owner);
  EXPECT_EQ(m.walk->FSM(), &m.fsm);
  EXPECT_EQ(m.fsm.CurrentStateName(), "WalkState");
}

TEST(FSMTest, ChangeStateToTheRunningStateDoesNothing) {
  Machine m;
  m.fsm.ChangeState(m.idle);
  m.fsm.ChangeState(m.walk);
  m.owner.log.clear();
  m.fsm.ChangeState(m.walk);
  EXPECT_TRUE(m.owner.log.empty());
  EXPECT_EQ(m.fsm.PreviousState(), m.idle);  // not overwritten either
  // An any-transition to the running state neither exits nor re-enters it.
  m.fsm.AddAnyTransition(m.walk, [] { return true; });
  m.fsm.Update();
  EXPECT_EQ(m.owner.log, (Log{"update walk"}));
}

TEST(FSMTest, FirstTrueTransitionWinsAndLaterConditionsAreNotPolled) {
  // Each row: which conditions hold; the expected state after one Update; how many
  // conditions were polled. Order added: any1 (to walk), any2 (to run), then idle's
  // own t1 (to run) and t2 (to walk).
  struct Case {
    bool any1, any2, own1, own2;
    const char* expected;
    int polled;
  };
  const std::vector<Case> cases = {
      {true, true, true, true, "WalkState", 1},   // any-transitions first, first added wins
      {false, true, true, true, "RunState", 2},   // the second any beats the state's own
      {false, false, true, true, "RunState", 3},  // then the state's own, in order added
      {false, false, false, true, "WalkState", 4}, {false, false, false, false, "IdleState", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    Machine m;
    int polled = 0;
    auto cond = [&polled](bool value) {
      return [&polled, value] {
        ++polled;
        return value;
      };
    };
    m.fsm.AddAnyTransition(m.walk, cond(c.any1));
    m.fsm.AddAnyTransition(m.run, cond(c.any2));
    m.fsm.AddTransition(m.idle, m.run, cond(c.own1));
    m.fsm.AddTransition(m.idle, m.walk, cond(c.own2));
    m.fsm.ChangeState(m.idle);
    m.fsm.Update();
    EXPECT_EQ(m.fsm.CurrentStateName(), c.expected);
    EXPECT_EQ(polled, c.polled);
  }
}

TEST(FSMTest, TransitionsAreSharedByEveryStateOfTheClass) {
  Machine m;
  auto idleA = std::make_shared<IdleState>("idleA");
  auto idleB = std::make_shared<IdleState>("idleB");
  bool tired = false;
  m.fsm.AddTransition(idleA, m.walk, [&] { return !tired; });
  m.fsm.AddTransition(m.walk, idleB, [&] { return tired; });
  // Entering idleB gives it idleA's outgoing transition.
  m.fsm.ChangeState(idleB);
  m.fsm.Update();
  EXPECT_EQ(m.fsm.CurrentState(), m.walk);
  tired = true;
  m.fsm.Update();
  EXPECT_EQ(m.fsm.CurrentState(), idleB);
  EXPECT_EQ(m.owner.log, (Log{"enter idleB", "exit idleB", "enter walk", "update walk", "exit walk",
                              "enter idleB", "update idleB"}));
  // A class without transitions of its own stays put.
  m.fsm.ChangeState(m.run);
  m.owner.log.clear();
  m.fsm.Update();
  EXPECT_EQ(m.owner.log, (Log{"update run"}));
}

TEST(FSMTest, TransitionsAddedForTheRunningClassApplyAtOnce) {
  Machine m;
  m.fsm.ChangeState(m.idle);
  m.fsm.Update();
  m.fsm.AddTransition(m.idle, m.walk, [] { return true; });
  m.fsm.Update();
  EXPECT_EQ(m.fsm.CurrentState(), m.walk);
}

TEST(FSMTest, AConditionMayAddTransitionsWhileTheMachineChecksThem) {
  // Each condition adds enough transitions to move the list it lives in, then
  // reads its own captures; they are small enough to live inside the list's
  // storage, so a machine that let the list move under a running condition
  // reads freed memory (AddressSanitizer reports it).
  Machine m;
  m.fsm.ChangeState(m.idle);
  bool anyHolds = false;
  m.fsm.AddAnyTransition(m.run, [&m, &anyHolds] {
    for (int i = 0; i < 64; ++i) m.fsm.AddAnyTransition(m.run, [] { return false; });
    return anyHolds;
  });
  bool walkHolds = true;
  m.fsm.AddTransition(m.idle, m.walk, [&m, &walkHolds] {
    for (int i = 0; i < 64; ++i) m.fsm.AddTransition(m.idle, m.run, [] { return false; });
    return walkHolds;
  });
  m.fsm.Update();
  EXPECT_EQ(m.fsm.CurrentState(), m.walk);
  EXPECT_EQ(m.owner.log, (Log{"enter idle", "exit idle", "enter walk", "update walk"}));
}

TEST(FSMTest, CallerErrorsThrow) {
  Machine m;
  EXPECT_THROW(m.fsm.CurrentStateName(), std::logic_error);
  EXPECT_THROW(m.fsm.ChangeState(nullptr), std::invalid_argument);
  EXPECT_THROW(m.fsm.AddTransition(nullptr, m.walk, [] { return true; }), std::invalid_argument);
  EXPECT_THROW(m.fsm.AddTransition(m.idle, nullptr, [] { return true; }), std::invalid_argument);
  EXPECT_THROW(m.fsm.AddAnyTransition(m.idle, nullptr), std::invalid_argument);
  EXPECT_EQ(m.fsm.CurrentState(), nullptr);
}

}  // namespace
