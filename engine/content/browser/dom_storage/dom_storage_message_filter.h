// localStorage of one renderer, on the IO thread: answers its calls from
// the data folder's storage context and passes it the changes the other
// renderers make. An origin the renderer may not use is refused.

#ifndef CONTENT_BROWSER_DOM_STORAGE_DOM_STORAGE_MESSAGE_FILTER_H_
#define CONTENT_BROWSER_DOM_STORAGE_DOM_STORAGE_MESSAGE_FILTER_H_

#include <map>
#include <string>

#include "content/browser/dom_storage/dom_storage_context_impl.h"
#include "content/public/browser/browser_message_filter.h"

namespace content {

class DOMStorageMessageFilter : public BrowserMessageFilter,
                                public DOMStorageContextImpl::Observer {
 public:
  DOMStorageMessageFilter(int child_id, DOMStorageContextImpl* context);

  // BrowserMessageFilter:
  void OnFilterAdded(IPC::Sender* sender) override;
  void OnChannelClosing() override;
  bool OnMessageReceived(const IPC::Message& message) override;

  // DOMStorageContextImpl::Observer:
  void OnStorageChanged(int source_child_id,
                        int mutation,
                        const std::string& origin,
                        const std::string& key,
                        bool had_old,
                        const std::string& old_value,
                        const std::string& new_value,
                        const std::string& page_url) override;

 private:
  // Runs one storage request on the context's sequence: the area it loads
  // and the events its change causes leave from there, in the order of the
  // requests. A request |refused| as it arrived is answered as refused.
  void HandleOnStorageSequence(const IPC::Message& message, bool refused);
  void Refuse(const IPC::Message& message);
  bool Dispatch(const IPC::Message& message);
  ~DOMStorageMessageFilter() override;

  bool MayUse(const std::string& origin);
  void OnLoadArea(const std::string& origin,
                  bool* ok,
                  std::map<std::string, std::string>* items);
  void OnSetItem(const std::string& origin,
                 const std::string& key,
                 const std::string& value,
                 const std::string& page_url);
  void OnRemoveItem(const std::string& origin,
                    const std::string& key,
                    const std::string& page_url);
  void OnClear(const std::string& origin, const std::string& page_url);
  // Tells the renderer the area as the browser holds it (empty when it may
  // not use the origin).
  void ResetArea(const std::string& origin, bool may_use);

  const int child_id_;
  DOMStorageContextImpl* const context_;
  bool observing_ = false;
};

}  // namespace content

#endif  // CONTENT_BROWSER_DOM_STORAGE_DOM_STORAGE_MESSAGE_FILTER_H_
