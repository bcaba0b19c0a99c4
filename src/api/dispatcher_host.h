// The browser half of the object protocol for one render view: receives the
// page's class-53 requests, creates and deletes the browser-side API objects,
// routes method calls to them and sends their events back. One host exists
// per render view host (the first window's, windows opened by pages, the new
// view of a reload in a new process); it goes when its view host or its web
// contents goes, and deletes the objects it made. UI thread only.

#ifndef QV_SRC_API_DISPATCHER_HOST_H_
#define QV_SRC_API_DISPATCHER_HOST_H_

#include <functional>
#include <set>
#include <string>

#include "base/memory/weak_ptr.h"
#include "content/public/browser/web_contents_observer.h"
#include "src/api/object_registry.h"

namespace base {
class DictionaryValue;
class ListValue;
class RunLoop;
}  // namespace base

namespace content {
class RenderViewHost;
class Shell;
class WebContents;
}  // namespace content

namespace qvapi {

class Base;

class DispatcherHost : public content::WebContentsObserver {
 public:
  // Serves |render_view_host|, observing its web contents.
  explicit DispatcherHost(content::RenderViewHost* render_view_host);
  ~DispatcherHost() override;

  DispatcherHost(const DispatcherHost&) = delete;
  DispatcherHost& operator=(const DispatcherHost&) = delete;

  // Gives |web_contents| a host for its current render view now and for
  // every render view it makes later. The shell window calls it for its
  // contents.
  static void AttachToWebContents(content::WebContents* web_contents);

  // The host serving |render_view_host|, or null.
  static DispatcherHost* FromRenderViewHost(
      content::RenderViewHost* render_view_host);

  // The registry's object, unchecked (for the browser's own callers).
  static Base* GetApiObject(int id);
  // A new object id from the process-wide counter.
  static int AllocateObjectId();
  // Deletes every API object of the process.
  static void ClearObjectRegistry();

  // Messages a host would send to its page go here instead while set.
  using SendHook = std::function<void(const IPC::Message& message)>;
  static void SetSendHookForTesting(SendHook hook);

  // Makes the object |id| of |type| for this host's page, as a page's
  // AllocateObject does; false (logged) when refused.
  bool AllocateObject(int id,
                      const std::string& type,
                      const base::DictionaryValue& option);

  // Sends the event |event| of |object| to this host's page.
  void SendEvent(Base* object,
                 const std::string& event,
                 const base::ListValue& arguments);

  // The object |id| of type T, when this host's renderer may address it;
  // null (logged) otherwise. For ids that pages pass as arguments.
  template <class T>
  T* GetTypedApiObject(int id);

  // The shell window showing this host's view, or null (a page of the
  // built-in app).
  content::Shell* GetShell() const;
  content::RenderViewHost* render_view_host() const {
    return render_view_host_;
  }
  // The id of the renderer process that hosts the view.
  int render_process_id() const;
  const std::set<int>& objects() const { return objects_; }
  base::WeakPtr<DispatcherHost> GetWeakPtr() {
    return weak_ptr_factory_.GetWeakPtr();
  }

  // A nested run loop that App "DoneMenuShow" ends; not owned.
  void set_run_loop(base::RunLoop* run_loop) { run_loop_ = run_loop; }
  // Quits and forgets the waiting run loop, when there is one.
  void QuitRunLoop();

  // content::WebContentsObserver:
  bool OnMessageReceived(const IPC::Message& message) override;
  bool Send(IPC::Message* message) override;
  void RenderViewDeleted(content::RenderViewHost* render_view_host) override;
  void WebContentsDestroyed() override;

 private:
  void OnAllocateObject(int object_id,
                        const std::string& type,
                        const base::DictionaryValue& option);
  void OnDeallocateObject(int object_id);
  void OnCallObjectMethod(int object_id,
                          const std::string& type,
                          const std::string& method,
                          const base::ListValue& arguments);
  void OnCallObjectMethodSync(int object_id,
                              const std::string& type,
                              const std::string& method,
                              const base::ListValue& arguments,
                              base::ListValue* result);
  void OnCallStaticMethod(const std::string& type,
                          const std::string& method,
                          const base::ListValue& arguments);
  void OnCallStaticMethodSync(const std::string& type,
                              const std::string& method,
                              const base::ListValue& arguments,
                              base::ListValue* result);
  void OnGetShellId(int* id);
  void OnCreateShell(const std::string& url,
                     const base::DictionaryValue& manifest,
                     int* routing_id);
  void OnUncaughtException(const std::string& text);
  void OnAllocateId(int* id);
  void OnSetForceClose(bool force, int* unused);
  void OnCloseEventTaken();

  content::RenderViewHost* render_view_host_;
  // The ids of the objects this host made.
  std::set<int> objects_;
  base::RunLoop* run_loop_ = nullptr;
  base::WeakPtrFactory<DispatcherHost> weak_ptr_factory_;
};

template <class T>
T* DispatcherHost::GetTypedApiObject(int id) {
  return ObjectRegistry::Get()->LookupTypedForProcess<T>(id,
                                                         render_process_id());
}

}  // namespace qvapi

#endif  // QV_SRC_API_DISPATCHER_HOST_H_
