// A shell window: one top-level application window, made of an engine web
// contents and the native window that shows it. The shell links the native
// window to the page's JavaScript Window object (by its object id): native
// events reach the page as object events, and a close request becomes a
// "close" event the page answers. Closing the last shell quits. UI thread.

#ifndef QV_SRC_QV_SHELL_H_
#define QV_SRC_QV_SHELL_H_

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/memory/weak_ptr.h"
#include "base/timer/timer.h"
#include "content/public/browser/notification_observer.h"
#include "content/public/browser/notification_registrar.h"
#include "content/public/browser/web_contents_delegate.h"
#include "content/public/browser/web_contents_observer.h"
#include "src/common/draggable_region.h"
#include "components/web_modal/web_contents_modal_dialog_manager.h"

class GURL;

namespace base {
class DictionaryValue;
class ListValue;
}  // namespace base

namespace IPC {
class Message;
}

namespace extensions {
class ExtensionFunctionDispatcher;
}

namespace qv {
class NativeWindow;
class Package;
}  // namespace qv

namespace content {

class BrowserContext;
class ShellJavaScriptDialogManager;
class RenderProcessHost;
class RenderViewHost;
class SiteInstance;
class WebContents;

class Shell : public WebContentsDelegate,
              public WebContentsObserver,
              public NotificationObserver,
              public web_modal::WebContentsModalDialogManagerDelegate {
 public:
  // Reload kinds.
  enum ReloadType {
    RELOAD = 0,
    RELOAD_IGNORING_CACHE = 1,
    RELOAD_ORIGINAL_REQUEST_URL = 2,
    RELOAD_DEV = 3,  // In a new renderer process.
  };

  // Ends the application once the last shell has gone; |process| is the
  // render process of that shell's contents. The default posts a quit of
  // the current (UI) message loop; the App object installs its own, which
  // lets the renderers answer will-quit first. Null restores the default.
  using QuitHandler = void (*)(RenderProcessHost* process);
  static void SetQuitHandler(QuitHandler handler);

  // Messages a shell sends to a page go here instead of to the renderer
  // while set (the message is deleted after the call). Null removes it.
  using MessageHook = std::function<void(const IPC::Message& message)>;
  static void SetMessageHookForTesting(MessageHook hook);

  // A new contents for |browser_context| (joining |site_instance| when
  // given; |routing_id| MSG_ROUTING_NONE lets the engine choose) in a new
  // shell with the package's window options, loading |url|.
  static Shell* Create(BrowserContext* browser_context,
                       const GURL& url,
                       SiteInstance* site_instance,
                       int routing_id);

  // A shell around |new_contents| (already made by the engine) with the
  // window options |manifest|; loads |url| unless it is empty.
  static Shell* CreateNewWindow(WebContents* opener,
                                const GURL& url,
                                const base::DictionaryValue& manifest,
                                WebContents* new_contents);

  // Takes ownership of |web_contents|. |manifest| is the window options
  // (copied; null for none).
  Shell(WebContents* web_contents, const base::DictionaryValue* manifest);
  ~Shell() override;

  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;

  // The first shell whose contents has |rvh| as its render view host.
  static Shell* FromRenderViewHost(RenderViewHost* rvh);

  // Deletes every shell, in creation order.
  static void CloseAll();

  // Every live shell in creation order; holds no ownership.
  static const std::vector<Shell*>& windows() { return windows_; }

  // The application package of this run, or null (no browser main parts).
  static qv::Package* GetPackage();

  // Sends an event of this shell's Window object to the page; dropped while
  // the shell has no Window object.
  void SendEvent(const std::string& event, const base::ListValue& args);
  // The list holds |arg| only when it is not empty.
  void SendEvent(const std::string& event, const std::string& arg = "");

  // True when the window may close now. Otherwise the page is sent "close"
  // (with "quit" when |quit|) and decides; a page that has not taken the
  // event within kCloseEventTimeout is hung and the close goes on without
  // it (its renderer ends when no other window uses it).
  bool ShouldCloseWindow(bool quit = false);
  // The page began handling a "close" event sent by ShouldCloseWindow().
  void OnCloseEventTaken();

  static constexpr int kCloseEventTimeoutSeconds = 5;

  void Reload(int type);
  void ReloadOrStop();
  void GoBackOrForward(int offset);
  // Loads a valid, non-empty URL typed into the address field.
  void LoadURL(const GURL& url);
  // Opens (or focuses) the window of this shell's developer tools: a
  // devtools shell loading the remote-debugging front end for this shell's
  // agent host. |jail_id| (may be null) confines the tools to that iframe;
  // |headless| has no effect.
  void ShowDevTools(const char* jail_id, bool headless = false);
  void CloseDevTools();
  // Makes the Window API object of the devtools window once; its id is
  // devtools_window_id().
  void CreateDevToolsWindowObject();
  int devtools_window_id() const { return devtools_window_id_; }
  void PrintCriticalError(const std::string& message);

  WebContents* web_contents() const { return web_contents_.get(); }
  qv::NativeWindow* window() { return window_.get(); }
  int id() const { return id_; }
  void set_id(int id) { id_ = id; }
  bool is_devtools() const { return is_devtools_; }
  bool force_close() const { return force_close_; }
  void set_force_close(bool force_close) { force_close_ = force_close; }
  bool enable_nodejs() const { return enable_nodejs_; }
  Shell* devtools_window() const { return devtools_window_.get(); }
  base::WeakPtr<Shell> GetWeakPtr() { return weak_ptr_factory_.GetWeakPtr(); }

  // WebContentsDelegate:
  WebContents* OpenURLFromTab(WebContents* source,
                              const OpenURLParams& params) override;
  void ActivateContents(WebContents* contents) override;
  void DeactivateContents(WebContents* contents) override;
  void LoadingStateChanged(WebContents* source,
                           bool to_different_document) override;
  void LoadProgressChanged(WebContents* source, double progress) override;
  void CloseContents(WebContents* source) override;
  void MoveContents(WebContents* source, const gfx::Rect& pos) override;
  bool AddMessageToConsole(WebContents* source,
                           int32_t level,
                           const base::string16& message,
                           int32_t line_no,
                           const base::string16& source_id) override;
  void WebContentsFocused(WebContents* contents) override;
  void WebContentsCreated(WebContents* source_contents,
                          int opener_render_frame_id,
                          const std::string& frame_name,
                          const GURL& target_url,
                          WebContents* new_contents,
                          const base::string16& manifest) override;
  void DidNavigateMainFramePostCommit(WebContents* source) override;
  // Made on first use and kept as long as the shell.
  JavaScriptDialogManager* GetJavaScriptDialogManager(
      WebContents* source) override;
  ColorChooser* OpenColorChooser(
      WebContents* web_contents,
      uint32_t color,
      const std::vector<ColorSuggestion>& suggestions) override;
  void RunFileChooser(WebContents* web_contents,
                      const FileChooserParams& params) override;
  void EnumerateDirectory(WebContents* web_contents,
                          int request_id,
                          const base::FilePath& path) override;
  void ToggleFullscreenModeForTab(WebContents* web_contents,
                                  bool enter_fullscreen) override;
  bool IsFullscreenForTabOrPending(
      const WebContents* web_contents) const override;
  void HandleKeyboardEvent(WebContents* source,
                           const NativeWebKeyboardEvent& event) override;
  void RequestToLockMouse(WebContents* web_contents,
                          bool user_gesture,
                          bool last_unlocked_by_target) override;
  // Pages of the built-in app get the devices its permissions allow;
  // other pages none.
  void RequestMediaAccessPermission(
      WebContents* web_contents,
      const MediaStreamRequest& request,
      const MediaResponseCallback& callback) override;

  // web_modal::WebContentsModalDialogManagerDelegate: the window.
  web_modal::WebContentsModalDialogHost* GetWebContentsModalDialogHost()
      override;

  // WebContentsObserver:
  bool OnMessageReceived(const IPC::Message& message) override;

  // NotificationObserver:
  void Observe(int type,
               const NotificationSource& source,
               const NotificationDetails& details) override;

 private:
  // The window options a page-opened window gets: the page's JSON object,
  // else a copy of the package's, with the window features written in.
  static std::unique_ptr<base::DictionaryValue> NewWindowManifest(
      WebContents* new_contents,
      const base::string16& manifest_json);

  void LoadURLForFrame(const GURL& url, int window_id);
  // Whether loading |url| must first move this window to a new renderer:
  // its running one was launched without "nodejs" (for a remote page) and
  // |url| may get Node.
  bool NeedsRendererWithNode(const GURL& url);
  // No "close" was taken in time: closes without the page.
  void OnCloseEventTimeout();
  void UpdateDraggableRegions(const std::vector<qv::DraggableRegion>& regions);
  // Sends |message| to |target|'s render view (or to the test hook).
  static void SendToPage(WebContents* target, IPC::Message* message);

  std::unique_ptr<WebContents> web_contents_;
  std::unique_ptr<qv::NativeWindow> window_;
  std::unique_ptr<ShellJavaScriptDialogManager> dialog_manager_;
  // Runs the extension functions the page's bindings call.
  std::unique_ptr<extensions::ExtensionFunctionDispatcher>
      extension_function_dispatcher_;
  NotificationRegistrar registrar_;
  // The shell that shows this shell's developer tools, and in a devtools
  // shell the shell it inspects.
  base::WeakPtr<Shell> devtools_window_;
  base::WeakPtr<Shell> devtools_owner_;
  int devtools_window_id_ = 0;
  bool is_devtools_ = false;
  bool force_close_ = false;
  // The page's Window object; -1 for none.
  int id_ = -1;
  bool enable_nodejs_ = true;
  // "close" events sent and not yet taken by the page, and the bound on
  // the wait for them.
  int untaken_close_events_ = 0;
  base::OneShotTimer<Shell> close_event_timer_;

  base::WeakPtrFactory<Shell> weak_ptr_factory_;

  static std::vector<Shell*> windows_;
};

}  // namespace content

#endif  // QV_SRC_QV_SHELL_H_
