// Helpers shared by the desktop model's tests.

#ifndef TESTS_UNIT_UI_DESKTOP_TEST_UTIL_H_
#define TESTS_UNIT_UI_DESKTOP_TEST_UTIL_H_

#include <stdlib.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/values.h"
#include "gtest/gtest.h"
#include "ui/desktop/desktop.h"
#include "ui/desktop/desktop_fields.h"
#include "ui/desktop/desktop_window_client.h"

namespace ui {

// The journal's text of |fields|' member |key|; "missing" when absent.
inline std::string FieldJson(const base::DictionaryValue& fields,
                             const std::string& key) {
  const base::Value* value = nullptr;
  if (!fields.GetWithoutPathExpansion(key, &value))
    return "missing";
  return DesktopValueToJson(*value);
}

// Writes down what a desktop window tells its client, in order.
class RecordingClient : public DesktopWindowClient {
 public:
  ~RecordingClient() override {
    // Windows must not outlive the client they report to.
    if (window && Desktop::HasInstance()) {
      for (DesktopWindow* w : Desktop::Get()->GetWindows()) {
        if (w == window && w->client() == this)
          Desktop::Get()->DestroyWindow(w->id());
      }
    }
  }

  std::vector<std::string> log;
  bool close_on_request = false;
  // The hit-test answer: caption above this y, client below.
  int caption_height = 0;
  DesktopWindow* window = nullptr;

  void OnDesktopSysCommand(int command) override {
    log.push_back("syscommand " + std::to_string(command));
  }
  void OnDesktopVisibilityChanged(bool visible) override {
    log.push_back(visible ? "shown" : "hidden");
  }
  void OnDesktopBoundsChanged(const gfx::Rect& old_bounds,
                              const gfx::Rect& new_bounds) override {
    log.push_back("bounds " + new_bounds.ToString());
  }
  void OnDesktopSizeNotification(int type) override {
    log.push_back("size " + std::to_string(type));
  }
  void OnDesktopWindowStateChanged() override { log.push_back("state"); }
  void OnDesktopActivationChanged(bool active) override {
    log.push_back(active ? "activated" : "deactivated");
  }
  void OnDesktopCloseRequested() override {
    log.push_back("close requested");
    if (close_on_request && window)
      Desktop::Get()->DestroyWindow(window->id());
  }
  void OnDesktopMenuCommand(int command_id) override {
    log.push_back("menu " + std::to_string(command_id));
  }
  int OnDesktopNonClientHitTest(const gfx::Point& point) override {
    return point.y() < caption_height ? kHitCaption : kHitClient;
  }
  bool OnDesktopKeyPressed(int key_code, int flags) override {
    log.push_back("key " + std::to_string(key_code) + " " +
                  std::to_string(flags));
    return true;
  }
};

// Collects recorded events.
class EventLog : public Desktop::EventObserver {
 public:
  explicit EventLog(Desktop* desktop) : desktop_(desktop) {
    desktop_->AddEventObserver(this);
  }
  ~EventLog() override {
    if (Desktop::HasInstance() && Desktop::Get() == desktop_)
      desktop_->RemoveEventObserver(this);
  }
  void OnDesktopEvent(const std::string& event,
                      const base::DictionaryValue& fields) override {
    names.push_back(event);
    all.push_back(fields.DeepCopy());
  }
  std::vector<std::string> names;
  std::vector<std::unique_ptr<base::DictionaryValue>> all;

 private:
  Desktop* desktop_;
};

// Gives each test a fresh desktop without journal or driver; tasks the
// driver posts are queued and run by RunTasks().
class DesktopTest : public testing::Test {
 protected:
  void SetUp() override {
    unsetenv("QV_JOURNAL");
    unsetenv("QV_DRIVER");
    Desktop::SetTaskPosterForTesting(
        [this](std::function<void()> task, int delay_ms) {
          tasks_.push_back({delay_ms, std::move(task)});
        });
    Desktop::ResetForTesting();
  }
  void TearDown() override {
    Desktop::ResetForTesting();
    Desktop::SetTaskPosterForTesting(Desktop::TaskPoster());
    unsetenv("QV_JOURNAL");
    unsetenv("QV_DRIVER");
  }

  // Runs queued tasks (and those they post) in order of delay, then of
  // posting; returns how many ran. Bounded so a loop of rules cannot hang.
  int RunTasks(int limit = 1000) {
    int ran = 0;
    while (!tasks_.empty() && ran < limit) {
      size_t best = 0;
      for (size_t i = 1; i < tasks_.size(); ++i) {
        if (tasks_[i].first < tasks_[best].first)
          best = i;
      }
      auto task = std::move(tasks_[best].second);
      tasks_.erase(tasks_.begin() + best);
      task();
      ++ran;
    }
    return ran;
  }

  size_t pending_tasks() const { return tasks_.size(); }
  std::vector<int> pending_delays() const {
    std::vector<int> delays;
    for (const auto& task : tasks_)
      delays.push_back(task.first);
    return delays;
  }

 private:
  std::vector<std::pair<int, std::function<void()>>> tasks_;
};

}  // namespace ui

#endif  // TESTS_UNIT_UI_DESKTOP_TEST_UTIL_H_
