// Scripts the user from a rule file (QV_DRIVER): each rule waits for a
// recorded desktop event and then performs user actions on the desktop, as
// the user would with mouse and keyboard. Actions are posted to the UI
// thread's loop, never run inside the code that recorded the event.
//
//   [{"on": {"event": "window.show", "window": 1},
//     "do": [{"action": "close_window", "window": "$match",
//             "delay_ms": 100}],
//     "once": true}]
//
// docs/desktop_model.md describes the grammar and every action.

#ifndef UI_DESKTOP_DRIVER_H_
#define UI_DESKTOP_DRIVER_H_

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/values.h"
#include "ui/desktop/desktop.h"

namespace ui {

// Posts |task| to the calling thread's message loop after |delay_ms|.
// False (and nothing posted) when the thread has no loop.
bool PostToCurrentLoop(std::function<void()> task, int delay_ms);

class Driver {
 public:
  // Null (and an error logged) when the file cannot be read or is not a
  // valid rule list.
  static std::unique_ptr<Driver> LoadFromFile(const std::string& path,
                                              Desktop* desktop,
                                              Desktop::TaskPoster poster);
  // Null with |error| set when |json| is not a valid rule list.
  static std::unique_ptr<Driver> Create(const std::string& json,
                                        Desktop* desktop,
                                        Desktop::TaskPoster poster,
                                        std::string* error);
  ~Driver();

  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // Sees every recorded event.
  void OnEvent(const std::string& event, const base::DictionaryValue& fields);

  size_t rule_count() const { return rules_.size(); }
  // How often rule |index| has fired.
  int fire_count(size_t index) const;

  void set_task_poster(Desktop::TaskPoster poster) {
    poster_ = std::move(poster);
  }

  // Posts through PostToCurrentLoop().
  static Desktop::TaskPoster DefaultTaskPoster();

 private:
  using ActionList = std::vector<std::unique_ptr<base::DictionaryValue>>;

  struct Rule {
    std::string event;
    base::DictionaryValue match;  // Field -> required value.
    ActionList actions;
    bool once = false;
    int fired = 0;
  };

  Driver(Desktop* desktop, Desktop::TaskPoster poster);

  static bool ParseRules(const base::Value& root,
                         std::vector<std::unique_ptr<Rule>>* rules,
                         std::string* error);
  static bool Matches(const Rule& rule,
                      const std::string& event,
                      const base::DictionaryValue& fields);
  // Replaces "$match" and "$event.<field>" strings with the event's values.
  static std::unique_ptr<base::DictionaryValue> Resolve(
      const base::DictionaryValue& action,
      const base::DictionaryValue& fields);

  void PostAction(std::shared_ptr<ActionList> actions, size_t index);
  void Perform(const base::DictionaryValue& action);
  DesktopWindow* FindWindow(const base::DictionaryValue& action,
                            const char* key);
  void ReportOnce(const std::string& message);

  Desktop* desktop_;
  Desktop::TaskPoster poster_;
  std::vector<std::unique_ptr<Rule>> rules_;
  std::set<std::string> reported_;
  // Posted actions hold a weak reference, so they do nothing once the
  // driver (with its desktop) is gone.
  std::shared_ptr<Driver*> self_;
};

}  // namespace ui

#endif  // UI_DESKTOP_DRIVER_H_
