/*
 * Pins down what a list of callbacks does when it is called: how entries compare, which one a
 * removal takes, and what happens when the list changes, calls itself or meets an exception during
 * a call. Entries come from Bind, which pairs an object with a method, or from Lambda, and Invoke
 * runs them in the order they were added. Most tests write to a local string log, so the order of
 * its entries is what they check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/CallbackList.h"

using Engine::Bind;
using Engine::Callback;
using Engine::CallbackList;

namespace {
struct Listener {
  std::vector<std::string>* log;
  std::string name;
  void On(int v) { log->push_back(name + std::to_string(v)); }
  void Other(int v) { log->push_back(name + "other" + std::to_string(v)); }
};
}  // namespace

TEST(CallbackListTest, EqualityIsSameObjectAndSameMethod) {
  std::vector<std::string> log;
  Listener a{&log, "a"}, b{&log, "b"};
  EXPECT_TRUE(Bind(&a, &Listener::On) == Bind(&a, &Listener::On));
  EXPECT_FALSE(Bind(&a, &Listener::On) == Bind(&b, &Listener::On));
  EXPECT_FALSE(Bind(&a, &Listener::On) == Bind(&a, &Listener::Other));
  auto lambda = Callback<void(int)>::Lambda([](int) {});
  auto copy = lambda;
  EXPECT_TRUE(lambda == copy);
  // A second Lambda call makes an unequal callback even if the body is the same. To remove a
  // lambda later, keep the Callback that was added.
  EXPECT_FALSE(lambda == Callback<void(int)>::Lambda([](int) {}));
}

TEST(CallbackListTest, DuplicatesAndRemovalOfTheLastEqualEntry) {
  std::vector<std::string> log;
  Listener a{&log, "a"}, b{&log, "b"};
  CallbackList<void(int)> list;
  list.Add(Bind(&a, &Listener::On));
  list.Add(Bind(&b, &Listener::On));
  list.Add(Bind(&a, &Listener::On));
  // The list holds a, b, a. Taking the last match leaves a, b and logs a1, b1; taking the first
  // would log b1, a1.
  EXPECT_TRUE(list.Remove(Bind(&a, &Listener::On)));
  list.Invoke(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1"}));
  EXPECT_FALSE(list.Remove(Bind(&a, &Listener::Other)));
  EXPECT_EQ(list.Count(), 2u);
}

TEST(CallbackListTest, ChangesDuringACallApplyToTheNextCall) {
  std::vector<std::string> log;
  CallbackList<void(int)> list;
  Listener b{&log, "b"}, c{&log, "c"};
  auto remover = Callback<void(int)>::Lambda([&](int v) {
    log.push_back("r" + std::to_string(v));
    list.Remove(Bind(&b, &Listener::On));
    list.Add(Bind(&c, &Listener::On));
  });
  list.Add(remover);
  list.Add(Bind(&b, &Listener::On));
  list.Invoke(1);
  EXPECT_EQ(log, (std::vector<std::string>{"r1", "b1"}));
  log.clear();
  // The first call left the remover and c in the list. If the remover stayed, the second call
  // would also log r2.
  list.Remove(remover);
  list.Invoke(2);
  EXPECT_EQ(log, (std::vector<std::string>{"c2"}));
}

TEST(CallbackListTest, NestedCallCompletesBeforeTheOuterGoesOn) {
  std::vector<std::string> log;
  CallbackList<void(int)> list;
  list.Add(Callback<void(int)>::Lambda([&](int v) {
    log.push_back("first" + std::to_string(v));
    // The condition ends the recursion: the inner call passes 2 and goes no deeper.
    if (v == 1) list.Invoke(2);
  }));
  list.Add(
      Callback<void(int)>::Lambda([&](int v) { log.push_back("second" + std::to_string(v)); }));
  list.Invoke(1);
  EXPECT_EQ(log, (std::vector<std::string>{"first1", "first2", "second2", "second1"}));
}

TEST(CallbackListTest, AFailingCallbackStopsTheCall) {
  std::vector<std::string> log;
  CallbackList<void(int)> list;
  list.Add(Callback<void(int)>::Lambda([](int) { throw std::runtime_error("x"); }));
  list.Add(Callback<void(int)>::Lambda([&](int) { log.push_back("after"); }));
  EXPECT_THROW(list.Invoke(0), std::runtime_error);
  EXPECT_TRUE(log.empty());
}

TEST(CallbackListTest, ResultIsTheLastCallbacksAndEmptyIsAnError) {
  CallbackList<int(int)> list;
  EXPECT_THROW(list.Invoke(0), std::logic_error);
  list.Add(Callback<int(int)>::Lambda([](int v) { return v + 1; }));
  list.Add(Callback<int(int)>::Lambda([](int v) { return v + 2; }));
  // The first callback's 11 is dropped and the second one's 12 is returned.
  EXPECT_EQ(list.Invoke(10), 12);
}
