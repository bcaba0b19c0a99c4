// The browser-side API object of one shell window: drives the shell and its
// native window for the page's Window object. Made by the registry for the
// type "Window"; at construction the shell learns this object's id as its
// window id, and forgets it (-1) when the object goes.

#ifndef QV_SRC_API_WINDOW_WINDOW_H_
#define QV_SRC_API_WINDOW_WINDOW_H_

#include <string>

#include "base/memory/weak_ptr.h"
#include "src/api/base/base.h"

namespace content {
class Shell;
}

namespace qv {
class NativeWindow;
}

namespace qvapi {

class Window : public Base {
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

  // Null once the shell is gone, or when the view has no shell window.
  content::Shell* shell() const { return shell_.get(); }

 private:
  qv::NativeWindow* native_window() const;

  base::WeakPtr<content::Shell> shell_;
};

}  // namespace qvapi

#endif  // QV_SRC_API_WINDOW_WINDOW_H_
