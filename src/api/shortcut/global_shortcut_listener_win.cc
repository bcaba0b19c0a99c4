#include "src/api/shortcut/global_shortcut_listener_win.h"

#include "base/logging.h"

namespace qvapi {

namespace {

// Hot-key ids are handed out once per process, never reused.
int g_next_hot_key_id = 0;

}  // namespace

// static
GlobalShortcutListener* GlobalShortcutListener::GetInstance() {
  static GlobalShortcutListenerWin* instance = new GlobalShortcutListenerWin();
  return instance;
}

GlobalShortcutListenerWin::GlobalShortcutListenerWin() = default;

GlobalShortcutListenerWin::~GlobalShortcutListenerWin() {
  if (ui::Desktop::HasInstance()) {
    for (const auto& entry : hot_key_ids_)
      ui::Desktop::Get()->UnregisterHotKey(this, entry.second);
  }
}

// static
int GlobalShortcutListenerWin::HotKeyModifiers(
    const ui::Accelerator& accelerator) {
  int modifiers = 0;
  if (accelerator.IsAltDown())
    modifiers |= ui::Desktop::kModAlt;
  if (accelerator.IsCtrlDown())
    modifiers |= ui::Desktop::kModControl;
  if (accelerator.IsShiftDown())
    modifiers |= ui::Desktop::kModShift;
  return modifiers;
}

// static
ui::Accelerator GlobalShortcutListenerWin::AcceleratorFromHotKey(int modifiers,
                                                                 int key_code) {
  int flags = ui::EF_NONE;
  if (modifiers & ui::Desktop::kModAlt)
    flags |= ui::EF_ALT_DOWN;
  if (modifiers & ui::Desktop::kModControl)
    flags |= ui::EF_CONTROL_DOWN;
  if (modifiers & ui::Desktop::kModShift)
    flags |= ui::EF_SHIFT_DOWN;
  return ui::Accelerator(static_cast<ui::KeyboardCode>(key_code), flags);
}

int GlobalShortcutListenerWin::HotKeyId(
    const ui::Accelerator& accelerator) const {
  auto it = hot_key_ids_.find(accelerator);
  return it == hot_key_ids_.end() ? -1 : it->second;
}

void GlobalShortcutListenerWin::OnHotKey(int id, int modifiers, int key_code) {
  if (!is_listening_)
    return;
  NotifyKeyPressed(AcceleratorFromHotKey(modifiers, key_code));
}

void GlobalShortcutListenerWin::StartListening() {
  DCHECK(!is_listening_);
  is_listening_ = true;
}

void GlobalShortcutListenerWin::StopListening() {
  DCHECK(is_listening_);
  is_listening_ = false;
}

bool GlobalShortcutListenerWin::RegisterAcceleratorImpl(
    const ui::Accelerator& accelerator) {
  DCHECK(!hot_key_ids_.count(accelerator));
  const int id = g_next_hot_key_id;
  if (!ui::Desktop::Get()->RegisterHotKey(
          this, id, HotKeyModifiers(accelerator), accelerator.key_code())) {
    LOG(WARNING) << "The desktop refused the hot key "
                 << accelerator.GetShortcutText();
    return false;
  }
  hot_key_ids_[accelerator] = id;
  ++g_next_hot_key_id;
  return true;
}

void GlobalShortcutListenerWin::UnregisterAcceleratorImpl(
    const ui::Accelerator& accelerator) {
  auto it = hot_key_ids_.find(accelerator);
  if (it == hot_key_ids_.end())
    return;
  // A desktop already gone took its hot keys along.
  if (ui::Desktop::HasInstance())
    ui::Desktop::Get()->UnregisterHotKey(this, it->second);
  hot_key_ids_.erase(it);
}

}  // namespace qvapi
