// The browser side of the page's Screen: the static synchronous calls of
// type "Screen" (the displays, watching their changes, the desktop media
// chooser) and the allocated Screen object that receives the display events
// and the chooser's answer. UI thread only.

#ifndef QV_SRC_API_SCREEN_SCREEN_H_
#define QV_SRC_API_SCREEN_SCREEN_H_

#include <memory>
#include <string>

#include "src/api/base/base.h"

namespace base {
class ListValue;
}

namespace gfx {
class Display;
}

namespace qvapi {

class DispatcherHost;
class ScreenDisplayObserver;

class Screen : public Base {
 public:
  static constexpr char kTypeName[] = "Screen";

  Screen(int id,
         const base::WeakPtr<DispatcherHost>& dispatcher_host,
         const base::DictionaryValue& option);
  // Stops watching and forgets a pending chooser that would answer it.
  ~Screen() override;

  // A static call from the page of |dispatcher_host|; unknown methods and
  // arguments that name no Screen object of that page leave |result| empty
  // or answer false.
  static void Call(DispatcherHost* dispatcher_host,
                   const std::string& method,
                   const base::ListValue& arguments,
                   base::ListValue* result);

  // The display as the page reads it (JSON text).
  static std::string DisplayToJson(const gfx::Display& display);
  // "[...]" of every display of the native screen, "{}" without any.
  static std::string GetScreensJson();

  // Forgets the pending desktop media chooser without answering.
  static void ResetForTesting();

  // Starts watching the native screen's displays; false when it already
  // does.
  bool AddScreenChangeCallback();
  // False when it was not watching.
  bool RemoveScreenChangeCallback();
  bool watching() const { return display_observer_ != nullptr; }

  void SendEvent(const std::string& event, const base::ListValue& arguments);

  // Base:
  const char* GetTypeName() const override;

 private:
  std::unique_ptr<ScreenDisplayObserver> display_observer_;
};

}  // namespace qvapi

#endif  // QV_SRC_API_SCREEN_SCREEN_H_
