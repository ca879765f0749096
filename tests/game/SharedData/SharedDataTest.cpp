/*
 * Checks how shared values and events call their subscribers: in the order they subscribed, with
 * duplicates kept as separate entries. Writes and raises append to a log or counter, and the tests
 * compare it with the expected sequence. Two tests remove a subscriber from inside a running
 * notification, which shows that the current round still reaches it and the next does not. The
 * last test covers an event with a return value, whose result also goes to a separate list of
 * responses.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/SharedData/Events/Events.h"
#include "game/SharedData/Values/Values.h"

using namespace SharedData::Values;
using namespace SharedData::Events;
using Engine::Bind;
using SharedData::Events::Generics::OneParameterEventWithReturn;

namespace {
// Writes its calls into a log owned by the test, so several displays share one sequence and their
// order can be compared. Removal works with a freshly made Bind because two Binds of the same
// object and method compare equal.
struct Display {
  std::vector<std::string>* log;
  std::string name;
  void OnInt(int v) { log->push_back(name + std::to_string(v)); }
  void OnRaise() { log->push_back(name); }
};
}  // namespace

TEST(SharedValueTest, EveryWriteNotifiesInSubscriptionOrder) {
  std::vector<std::string> log;
  Display a{&log, "a"}, b{&log, "b"};
  IntValue day;
  day.SetValue(3);  // no subscribers: only stored
  EXPECT_EQ(day.Value(), 3);
  day.AddOnValueChanged(Bind(&a, &Display::OnInt));
  day.AddOnValueChanged(Bind(&b, &Display::OnInt));
  day.AddOnValueChanged(Bind(&a, &Display::OnInt));
  day.SetValue(3);
  day.SetValue(3);
  EXPECT_EQ(log, (std::vector<std::string>{"a3", "b3", "a3", "a3", "b3", "a3"}));
  log.clear();
  // The list is a, b, a. Taking out one a and the b leaves a single a, so the write of 4 logs just
  // "a4".
  day.RemoveOnValueChanged(Bind(&a, &Display::OnInt));
  day.RemoveOnValueChanged(Bind(&b, &Display::OnInt));
  // Removing a subscriber that was never added must leave the others alone.
  Display never{&log, "never"};
  day.RemoveOnValueChanged(Bind(&never, &Display::OnInt));
  day.SetValue(4);
  EXPECT_EQ(log, (std::vector<std::string>{"a4"}));
}

TEST(SharedValueTest, SubscriberRemovedDuringANotificationStillRunsInIt) {
  std::vector<std::string> log;
  Display b{&log, "b"};
  IntValue value;
  auto first = Engine::Callback<void(int)>::Lambda([&](int v) {
    log.push_back("first" + std::to_string(v));
    EXPECT_EQ(value.Value(), v);  // readers see the new value
    value.RemoveOnValueChanged(Bind(&b, &Display::OnInt));
  });
  value.AddOnValueChanged(first);
  value.AddOnValueChanged(Bind(&b, &Display::OnInt));
  value.SetValue(1);
  value.SetValue(2);
  EXPECT_EQ(log, (std::vector<std::string>{"first1", "b1", "first2"}));
}

TEST(SharedValueTest, ListValueNotifiesOnWritesOfTheReferenceOnly) {
  IntArrayValue list;
  int calls = 0;
  list.AddOnValueChanged(Engine::Callback<void(std::shared_ptr<std::vector<int>>)>::Lambda(
      [&](std::shared_ptr<std::vector<int>>) { ++calls; }));
  auto held = std::make_shared<std::vector<int>>();
  list.SetValue(held);
  // The value shares the vector with `held`, so the new element shows through Value() although
  // nobody was notified.
  held->push_back(5);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(list.Value()->size(), 1u);
  list.SetValue(held);
  EXPECT_EQ(calls, 2);
}

TEST(SharedEventTest, RaiseCallsInOrderAndRemovesTheLastEqualEntry) {
  std::vector<std::string> log;
  Display a{&log, "A"}, b{&log, "B"};
  Event event;
  event.Raise();  // nobody listens: nothing happens
  event.AddCallback(Bind(&a, &Display::OnRaise));
  event.AddCallback(Bind(&b, &Display::OnRaise));
  event.AddCallback(Bind(&a, &Display::OnRaise));
  // From A, B, A the last A goes. Removing the first instead would log B before A.
  event.RemoveCallback(Bind(&a, &Display::OnRaise));
  event.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"A", "B"}));
  // An event's Raise is itself a callback, e.g. of another event.
  Event chained;
  chained.AddCallback(Bind(&event, &Event::Raise));
  chained.Raise();
  // The two entries from before plus A and B again through the chain make four.
  EXPECT_EQ(log.size(), 4u);
}

TEST(SharedEventTest, CallbackRemovedDuringRaiseRunsInThatRaiseOnly) {
  std::vector<std::string> log;
  Display b{&log, "B"};
  IntEvent event;
  auto a = Engine::Callback<void(int)>::Lambda([&](int) {
    log.push_back("A");
    event.RemoveCallback(Bind(&b, &Display::OnInt));
  });
  event.AddCallback(a);
  event.AddCallback(Bind(&b, &Display::OnInt));
  event.Raise(1);
  event.Raise(2);
  EXPECT_EQ(log, (std::vector<std::string>{"A", "B1", "A"}));
}

TEST(SharedEventTest, EventWithReturnGivesTheLastResultToEveryResponse) {
  OneParameterEventWithReturn<int, int> event;
  // Without a callback there is no result to return, so raising throws.
  EXPECT_THROW(event.Raise(0), std::logic_error);
  event.AddCallback(Engine::Callback<int(int)>::Lambda([](int) { return 1; }));
  event.AddCallback(Engine::Callback<int(int)>::Lambda([](int) { return 2; }));
  std::vector<int> responses;
  auto response = Engine::Callback<void(int)>::Lambda([&](int r) { responses.push_back(r); });
  event.AddResponse(response);
  event.AddResponse(response);
  EXPECT_EQ(event.Raise(7), 2);
  EXPECT_EQ(responses, (std::vector<int>{2, 2}));
  event.RemoveResponse(response);
  // One of the two equal responses is left, so the two recorded results grow by one to three.
  event.Raise(7);
  EXPECT_EQ(responses.size(), 3u);
}
