// The browser-side API object of one shell window: drives the shell and its
// native window for the page's Window object. Made by the registry for the
// type "Window"; at construction the shell learns this object's id as its
// window id, and forgets it (-1) when the object goes. Also serves the
// page's cookie calls and tells the page of every cookie change.

#ifndef QV_SRC_API_WINDOW_WINDOW_H_
#define QV_SRC_API_WINDOW_WINDOW_H_

#include <string>

#include "base/memory/ref_counted.h"
#include "base/memory/weak_ptr.h"
#include "content/public/browser/notification_observer.h"
#include "content/public/browser/notification_registrar.h"
#include "src/api/base/base.h"

namespace content {
class Shell;
}

namespace qv {
class NativeWindow;
}

namespace qvapi {

class CookieRequest;

class Window : public Base, public content::NotificationObserver {
 public:
  static constexpr char kTypeName[] = "Window";

  Window(int id,
         const base::WeakPtr<DispatcherHost>& dispatcher_host,
         const base::DictionaryValue& option);
  ~Window() override;

  // Base:
  // Arguments that do not read as the method expects make it do nothing.
  void Call(const std::string& method,
            const base::ListValue& arguments) override;
  void CallSync(const std::string& method,
                const base::ListValue& arguments,
                base::ListValue* result) override;
  const char* GetTypeName() const override;

  // content::NotificationObserver: cookie changes of every browser context.
  void Observe(int type,
               const content::NotificationSource& source,
               const content::NotificationDetails& details) override;

  // Null once the shell is gone, or when the view has no shell window.
  content::Shell* shell() const { return shell_.get(); }

 private:
  qv::NativeWindow* native_window() const;

  // The cookie methods, [request id, details] each; the store work runs on
  // the IO thread and the answer comes back as "__qv_gotcookie<id>".
  // False when |method| is none of them.
  bool CallCookieMethod(const std::string& method,
                        const base::ListValue& arguments);
  // Null (logged) when the arguments do not read or there is no cookie
  // store to ask.
  scoped_refptr<CookieRequest> MakeCookieRequest(
      const std::string& method,
      const base::ListValue& arguments);
  void ReplyCookieRequest(scoped_refptr<CookieRequest> request);

  base::WeakPtr<content::Shell> shell_;
  content::NotificationRegistrar registrar_;
  base::WeakPtrFactory<Window> weak_ptr_factory_;
};

}  // namespace qvapi

#endif  // QV_SRC_API_WINDOW_WINDOW_H_
