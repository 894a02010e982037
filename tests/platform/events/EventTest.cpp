/*
 * Checks how long event handlers stay attached and what they may do while the event is raised.
 * Subscribe returns a Subscription that keeps its handler attached until it is reset or destroyed,
 * and Raise calls the handlers in the order they subscribed.
 */
#include "platform/events/Event.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace lf {
namespace {

TEST(EventTest, RaisesEveryHandlerInSubscriptionOrderWithSenderFirst) {
  Event<int, int> event;
  std::vector<std::pair<int, int>> calls;
  // The result has to be kept in a variable; a discarded Subscription would end at once.
  auto a = event.Subscribe([&](int sender, int value) { calls.push_back({sender, value}); });
  auto b = event.Subscribe([&](int sender, int value) { calls.push_back({sender, value * 10}); });
  event.Raise(1, 2);
  EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{1, 2}, {1, 20}}));
}

TEST(EventTest, SubscriptionEndsWhenDestroyed) {
  Event<> event;
  int count = 0;
  {
    auto subscription = event.Subscribe([&] { ++count; });
    event.Raise();
  }
  event.Raise();
  EXPECT_EQ(count, 1);
  EXPECT_TRUE(event.empty());
}

TEST(EventTest, HandlerMayUnsubscribeItselfAndOthersWhileRaised) {
  Event<> event;
  std::vector<char> calls;
  Subscription first, second, third;
  first = event.Subscribe([&] {
    calls.push_back('a');
    // The first raise runs a, which removes itself and c before c's turn, then b. The second finds
    // only b, which gives a, b, b.
    first.Reset();
    third.Reset();
  });
  second = event.Subscribe([&] { calls.push_back('b'); });
  third = event.Subscribe([&] { calls.push_back('c'); });
  event.Raise();
  event.Raise();
  EXPECT_EQ(calls, (std::vector<char>{'a', 'b', 'b'}));
}

TEST(EventTest, HandlerAddedWhileRaisedRunsFromTheNextRaise) {
  Event<> event;
  int late = 0;
  std::optional<Subscription> added;
  auto first = event.Subscribe([&] {
    // Subscribes only once; otherwise each raise would add another handler.
    if (!added) added = event.Subscribe([&] { ++late; });
  });
  event.Raise();
  EXPECT_EQ(late, 0);
  event.Raise();
  EXPECT_EQ(late, 1);
}

TEST(EventTest, SubscriptionMayOutliveItsEvent) {
  Subscription subscription;
  {
    Event<> event;
    subscription = event.Subscribe([] {});
  }
  subscription.Reset();  // must not touch the destroyed event
  EXPECT_FALSE(subscription.active());
}

TEST(EventTest, SubscriptionSetEndsAllTogether) {
  Event<> event;
  int count = 0;
  SubscriptionSet set;
  set.Add(event.Subscribe([&] { ++count; }));
  set.Add(event.Subscribe([&] { ++count; }));
  event.Raise();
  set.Clear();
  event.Raise();
  EXPECT_EQ(count, 2);
}

}  // namespace
}  // namespace lf
