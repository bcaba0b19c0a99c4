// The base of every browser-side API object: the object id the page chose
// and a weak reference to the dispatcher host that made it (null once that
// host is gone). Creation options go to each subclass's constructor and are
// not kept here. UI thread only.

#ifndef QV_SRC_API_BASE_BASE_H_
#define QV_SRC_API_BASE_BASE_H_

#include <string>

#include "base/memory/weak_ptr.h"

namespace base {
class DictionaryValue;
class ListValue;
}  // namespace base

namespace qvapi {

class DispatcherHost;

class Base {
 public:
  // The type name a plain Base answers; subclasses answer the name pages
  // use for them ("Window", "Menu", ...).
  static constexpr char kTypeName[] = "Base";

  Base(int id,
       const base::WeakPtr<DispatcherHost>& dispatcher_host,
       const base::DictionaryValue& option);
  virtual ~Base();

  Base(const Base&) = delete;
  Base& operator=(const Base&) = delete;

  // Asynchronous method call from the page; the default does nothing.
  virtual void Call(const std::string& method,
                    const base::ListValue& arguments);
  // Synchronous call; the default leaves |result| empty.
  virtual void CallSync(const std::string& method,
                        const base::ListValue& arguments,
                        base::ListValue* result);

  // The name by which the page addresses objects of this class.
  virtual const char* GetTypeName() const;

  int id() const { return id_; }
  DispatcherHost* dispatcher_host() const { return dispatcher_host_.get(); }

 protected:
  const int id_;
  base::WeakPtr<DispatcherHost> dispatcher_host_;
};

}  // namespace qvapi

#endif  // QV_SRC_API_BASE_BASE_H_
