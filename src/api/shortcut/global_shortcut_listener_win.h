// The global shortcut listener over the desktop's hot keys: each registered
// accelerator holds one hot key (RegisterHotKey with MOD_* modifiers and
// the virtual key), and the hot-key messages of the desktop become key
// presses while the listener listens.

#ifndef QV_SRC_API_SHORTCUT_GLOBAL_SHORTCUT_LISTENER_WIN_H_
#define QV_SRC_API_SHORTCUT_GLOBAL_SHORTCUT_LISTENER_WIN_H_

#include <map>

#include "src/api/shortcut/global_shortcut_listener.h"
#include "ui/desktop/desktop.h"

namespace qvapi {

class GlobalShortcutListenerWin : public GlobalShortcutListener,
                                  public ui::Desktop::HotKeyClient {
 public:
  GlobalShortcutListenerWin();
  ~GlobalShortcutListenerWin() override;

  // MOD_* bits of an accelerator's modifiers, and back.
  static int HotKeyModifiers(const ui::Accelerator& accelerator);
  static ui::Accelerator AcceleratorFromHotKey(int modifiers, int key_code);

  bool is_listening() const { return is_listening_; }
  // The hot-key id of a registered accelerator, or -1.
  int HotKeyId(const ui::Accelerator& accelerator) const;

  // ui::Desktop::HotKeyClient:
  void OnHotKey(int id, int modifiers, int key_code) override;

 private:
  // GlobalShortcutListener:
  void StartListening() override;
  void StopListening() override;
  bool RegisterAcceleratorImpl(const ui::Accelerator& accelerator) override;
  void UnregisterAcceleratorImpl(const ui::Accelerator& accelerator) override;

  bool is_listening_ = false;
  std::map<ui::Accelerator, int> hot_key_ids_;
};

}  // namespace qvapi

#endif  // QV_SRC_API_SHORTCUT_GLOBAL_SHORTCUT_LISTENER_WIN_H_
