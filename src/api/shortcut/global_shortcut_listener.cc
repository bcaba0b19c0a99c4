#include "src/api/shortcut/global_shortcut_listener.h"

#include "base/logging.h"
#include "content/public/browser/browser_thread.h"

using content::BrowserThread;

namespace qvapi {

GlobalShortcutListener::GlobalShortcutListener() {
  CHECK(BrowserThread::CurrentlyOn(BrowserThread::UI));
}

GlobalShortcutListener::~GlobalShortcutListener() {
  CHECK(BrowserThread::CurrentlyOn(BrowserThread::UI));
}

bool GlobalShortcutListener::RegisterAccelerator(
    const ui::Accelerator& accelerator,
    Observer* observer) {
  CHECK(BrowserThread::CurrentlyOn(BrowserThread::UI));
  if (shortcut_handling_suspended_ || IsRegistered(accelerator))
    return false;
  const bool was_empty = accelerator_map_.empty();
  if (was_empty)
    StartListening();
  if (!RegisterAcceleratorImpl(accelerator)) {
    if (was_empty)
      StopListening();
    return false;
  }
  accelerator_map_[accelerator] = observer;
  return true;
}

void GlobalShortcutListener::UnregisterAccelerator(
    const ui::Accelerator& accelerator,
    Observer* observer) {
  CHECK(BrowserThread::CurrentlyOn(BrowserThread::UI));
  if (shortcut_handling_suspended_)
    return;
  auto it = accelerator_map_.find(accelerator);
  // Another observer's registration of the same keys is not ours to drop.
  if (it == accelerator_map_.end() || it->second != observer)
    return;
  UnregisterAcceleratorImpl(accelerator);
  accelerator_map_.erase(it);
  if (accelerator_map_.empty())
    StopListening();
}

void GlobalShortcutListener::NotifyKeyPressed(
    const ui::Accelerator& accelerator) {
  CHECK(BrowserThread::CurrentlyOn(BrowserThread::UI));
  auto it = accelerator_map_.find(accelerator);
  if (it != accelerator_map_.end())
    it->second->OnKeyPressed(accelerator);
}

}  // namespace qvapi
