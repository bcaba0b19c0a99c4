/*
 * Keeps one manager per web contents in a process-wide map and, in each manager, a queue whose
 * front dialog is the one on show. ShowModalDialog() has the factory make a native manager, gives
 * it the host and queues it; when a window goes, WillClose() drops its entry and, if that was the
 * front, shows the next. The manager owns itself and is deleted in WebContentsDestroyed().
 */
#include "components/web_modal/web_contents_modal_dialog_manager.h"

#include <map>
#include <utility>

#include "base/logging.h"

namespace web_modal {

namespace {

std::map<content::WebContents*, WebContentsModalDialogManager*>& Managers() {
  // Never freed, so the map stays valid while static objects are destroyed at exit.
  static auto* managers =
      new std::map<content::WebContents*, WebContentsModalDialogManager*>();
  return *managers;
}

WebContentsModalDialogManager::NativeManagerFactory& Factory() {
  static auto* factory =
      new WebContentsModalDialogManager::NativeManagerFactory();
  return *factory;
}

}  // namespace

// static
void WebContentsModalDialogManager::CreateForWebContents(
    content::WebContents* web_contents) {
  if (!web_contents || Managers().count(web_contents))
    return;
  Managers()[web_contents] = new WebContentsModalDialogManager(web_contents);
}

// static
WebContentsModalDialogManager* WebContentsModalDialogManager::FromWebContents(
    content::WebContents* web_contents) {
  auto it = Managers().find(web_contents);
  return it == Managers().end() ? nullptr : it->second;
}

// static
void WebContentsModalDialogManager::SetNativeManagerFactory(
    NativeManagerFactory factory) {
  Factory() = std::move(factory);
}

WebContentsModalDialogManager::WebContentsModalDialogManager(
    content::WebContents* web_contents)
    : content::WebContentsObserver(web_contents), web_contents_(web_contents) {}

WebContentsModalDialogManager::~WebContentsModalDialogManager() {
  Managers().erase(web_contents_);
}

void WebContentsModalDialogManager::SetDelegate(
    WebContentsModalDialogManagerDelegate* delegate) {
  delegate_ = delegate;
  // Waiting dialogs hear of the new host too, since nothing passes it to them later when they are
  // shown. It is null without a delegate.
  for (const auto& dialog : dialogs_)
    dialog->HostChanged(Host());
}

WebContentsModalDialogHost* WebContentsModalDialogManager::Host() const {
  return delegate_ ? delegate_->GetWebContentsModalDialogHost() : nullptr;
}

bool WebContentsModalDialogManager::ShowModalDialog(
    NativeWebContentsModalDialog dialog) {
  if (!Factory())
    return false;
  std::unique_ptr<SingleWebContentsDialogManager> manager =
      Factory()(dialog, this);
  if (!manager)
    return false;
  manager->ManageDialog();
  manager->HostChanged(Host());
  dialogs_.push_back(std::move(manager));
  // Only the first shows; the others wait for it.
  if (dialogs_.size() == 1)
    dialogs_.front()->Show();
  return true;
}

NativeWebContentsModalDialog WebContentsModalDialogManager::active_dialog()
    const {
  return dialogs_.empty() ? nullptr : dialogs_.front()->dialog();
}

void WebContentsModalDialogManager::FocusTopmostDialog() {
  if (!dialogs_.empty())
    dialogs_.front()->Focus();
}

content::WebContents* WebContentsModalDialogManager::GetWebContents() const {
  return web_contents_;
}

void WebContentsModalDialogManager::WillClose(
    NativeWebContentsModalDialog dialog) {
  for (auto it = dialogs_.begin(); it != dialogs_.end(); ++it) {
    if ((*it)->dialog() != dialog)
      continue;
    // Taken before the erase, which can make another dialog the front. With A shown and B and C
    // waiting, closing B shows nothing, while closing A shows B.
    const bool was_shown = it == dialogs_.begin();
    // The native manager returns right after telling us: it goes now.
    dialogs_.erase(it);
    if (was_shown && !dialogs_.empty())
      dialogs_.front()->Show();
    // The erase invalidated |it|, so the loop must not go on.
    return;
  }
}

void WebContentsModalDialogManager::WebContentsDestroyed() {
  // Every dialog closes; their managers go with this one (they stop
  // watching their windows, so nothing calls back).
  std::deque<std::unique_ptr<SingleWebContentsDialogManager>> dialogs;
  // Should a Close() reach WillClose(), it finds |dialogs_| empty, so it neither changes the deque
  // being walked nor shows the next dialog.
  dialogs.swap(dialogs_);
  for (const auto& dialog : dialogs)
    dialog->Close();
  // The native managers were given |this| as their delegate, so they go before it does.
  dialogs.clear();
  delete this;
}

}  // namespace web_modal
