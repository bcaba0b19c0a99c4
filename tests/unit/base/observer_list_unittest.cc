// Copyright (c) The qv authors.

#include <functional>
#include <string>
#include <vector>

#include "base/observer_list.h"
#include "gtest/gtest.h"

namespace base {
namespace {

// Checks the order in which an observer list notifies and what happens when the list is edited or
// destroyed in the middle of a pass. Each Named observer appends its name to a log handed through
// FOR_EACH_OBSERVER and then runs an optional action, which is where the tests change the list.
// Joined flattens the log, so a string such as "ab" shows both who was called and in what order.
class Observer {
 public:
  virtual ~Observer() = default;
  virtual void Notify(std::vector<std::string>* log) = 0;
};

// Records its name and runs an optional action during the notification.
class Named : public Observer {
 public:
  explicit Named(const std::string& name) : name_(name) {}
  // The name is logged before the action runs, so an observer that removes itself or deletes the
  // list still appears in the log.
  void Notify(std::vector<std::string>* log) override {
    log->push_back(name_);
    if (action_)
      action_();
  }
  std::string name_;
  std::function<void()> action_;
};

std::string Joined(const std::vector<std::string>& log) {
  std::string out;
  for (const std::string& s : log)
    out += s;
  return out;
}

TEST(ObserverListTest, RegistrationOrderAndRemoval) {
  ObserverList<Observer> list;
  Named a("a"), b("b"), c("c");
  EXPECT_FALSE(list.might_have_observers());
  list.AddObserver(&a);
  list.AddObserver(&b);
  list.AddObserver(&c);
  EXPECT_TRUE(list.HasObserver(&b));
  std::vector<std::string> log;
  FOR_EACH_OBSERVER(Observer, list, Notify(&log));
  EXPECT_EQ("abc", Joined(log));

  list.RemoveObserver(&b);
  list.RemoveObserver(&b);  // Not there any more: ignored.
  log.clear();
  FOR_EACH_OBSERVER(Observer, list, Notify(&log));
  EXPECT_EQ("ac", Joined(log));
  list.Clear();
  EXPECT_FALSE(list.might_have_observers());
}

TEST(ObserverListTest, RemovalDuringIteration) {
  ObserverList<Observer, true> list;
  Named a("a"), b("b"), c("c");
  list.AddObserver(&a);
  list.AddObserver(&b);
  list.AddObserver(&c);
  // a removes itself and c: c must not be called in this pass.
  a.action_ = [&] {
    list.RemoveObserver(&a);
    list.RemoveObserver(&c);
  };
  std::vector<std::string> log;
  // Observer a logs and then removes itself and c. The pass goes on to b, which must not be
  // skipped because an earlier entry vanished, giving "ab".
  FOR_EACH_OBSERVER(Observer, list, Notify(&log));
  EXPECT_EQ("ab", Joined(log));
  EXPECT_FALSE(list.HasObserver(&a));
  log.clear();
  FOR_EACH_OBSERVER(Observer, list, Notify(&log));
  EXPECT_EQ("b", Joined(log));
  list.RemoveObserver(&b);  // check_empty: must be empty when destroyed.
}

TEST(ObserverListTest, AdditionDuringIterationFollowsTheNotificationType) {
  struct Case {
    ObserverListBase<Observer>::NotificationType type;
    const char* expected;
  } cases[] = {
      {ObserverListBase<Observer>::NOTIFY_ALL, "abn"},
      {ObserverListBase<Observer>::NOTIFY_EXISTING_ONLY, "ab"},
  };
  for (const Case& test : cases) {
    ObserverList<Observer> list(test.type);
    Named a("a"), b("b"), added("n");
    list.AddObserver(&a);
    list.AddObserver(&b);
    a.action_ = [&] {
      // The action runs again in the second pass, so without this check the same observer would be
      // added twice.
      if (!list.HasObserver(&added))
        list.AddObserver(&added);
    };
    std::vector<std::string> log;
    FOR_EACH_OBSERVER(Observer, list, Notify(&log));
    // The new observer lands behind b while a is being notified. NOTIFY_ALL reaches it in the same
    // pass, and NOTIFY_EXISTING_ONLY stops after b.
    EXPECT_EQ(test.expected, Joined(log));
    log.clear();
    FOR_EACH_OBSERVER(Observer, list, Notify(&log));
    EXPECT_EQ("abn", Joined(log));  // Next pass includes it either way.
  }
}

TEST(ObserverListTest, ListDestroyedDuringIteration) {
  // Allocated on the heap so that a's action can delete it in mid-pass. That action is the sole
  // delete, and the pass must then end without reaching b or reading the freed list.
  auto* list = new ObserverList<Observer>;
  Named a("a"), b("b");
  list->AddObserver(&a);
  list->AddObserver(&b);
  a.action_ = [&] { delete list; };
  std::vector<std::string> log;
  FOR_EACH_OBSERVER(Observer, *list, Notify(&log));
  EXPECT_EQ("a", Joined(log));
}

}  // namespace
}  // namespace base
