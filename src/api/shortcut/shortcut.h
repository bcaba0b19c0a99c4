// The browser-side API object of a page's Shortcut: the key combination it
// was made with, parsed into an accelerator. The App object registers it
// with the global shortcut listener; a press of its keys sends "active" to
// the page. A Shortcut whose keys cannot be parsed sends "failed" when it is
// made. UI thread only.

#ifndef QV_SRC_API_SHORTCUT_SHORTCUT_H_
#define QV_SRC_API_SHORTCUT_SHORTCUT_H_

#include <string>

#include "src/api/base/base.h"
#include "src/api/shortcut/global_shortcut_listener.h"
#include "ui/accelerators/accelerator.h"

namespace qvapi {

class Shortcut : public Base, public GlobalShortcutListener::Observer {
 public:
  static constexpr char kTypeName[] = "Shortcut";

  // Option "key": the combination, such as "Ctrl+Shift+A".
  Shortcut(int id,
           const base::WeakPtr<DispatcherHost>& dispatcher_host,
           const base::DictionaryValue& option);
  // Gives up its registration, so no press reaches a deleted object.
  ~Shortcut() override;

  // "ctrl", "alt" and "shift" pieces joined by "+" (any case, spaces
  // around pieces allowed) with exactly one key: a letter, a digit, or a
  // named key ("comma", "f5", "mediastop", ...). Other pieces of several
  // characters are ignored. The key code is VKEY_UNKNOWN when there is no
  // key, two keys, or a single character that is no letter or digit.
  static ui::Accelerator ParseKey(const std::string& key);

  // Registers with the process's listener; on refusal the page hears
  // "failed". Registering again while registered fails.
  bool Register();
  // Removes this Shortcut's own registration, if it has one.
  void Unregister();

  const ui::Accelerator& accelerator() const { return accelerator_; }
  bool registered() const { return registered_; }

  // Base:
  const char* GetTypeName() const override;

  // GlobalShortcutListener::Observer:
  void OnKeyPressed(const ui::Accelerator& accelerator) override;

 private:
  void SendFailed(const std::string& message);

  ui::Accelerator accelerator_;
  bool registered_ = false;
};

}  // namespace qvapi

#endif  // QV_SRC_API_SHORTCUT_SHORTCUT_H_
