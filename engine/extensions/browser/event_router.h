// The listeners of extension events (a keyed service): which processes
// have a listener of which event for which extension, and the delivery of
// events to them as ExtensionMsg_MessageInvoke. UI thread.

#ifndef EXTENSIONS_BROWSER_EVENT_ROUTER_H_
#define EXTENSIONS_BROWSER_EVENT_ROUTER_H_

#include <set>
#include <string>
#include <tuple>

#include "base/values.h"
#include "extensions/browser/keyed_service_factory.h"

namespace extensions {

class EventRouter : public KeyedService {
 public:
  EventRouter();
  ~EventRouter() override;

  static EventRouter* Get(content::BrowserContext* context);

  void AddEventListener(const std::string& event_name,
                        int process_id,
                        const std::string& extension_id);
  void RemoveEventListener(const std::string& event_name,
                           int process_id,
                           const std::string& extension_id);
  bool ExtensionHasEventListener(const std::string& extension_id,
                                 const std::string& event_name) const;
  // Sends |event_name| with |args| to every process listening for it on
  // behalf of |extension_id|; the count of processes it went to.
  int DispatchEventToExtension(const std::string& extension_id,
                               const std::string& event_name,
                               const base::ListValue& args);

  // The module and function of the renderer's bindings that receive events.
  static const char kEventModule[];
  static const char kDispatchFunction[];

 private:
  // (event name, extension id, process id).
  std::set<std::tuple<std::string, std::string, int>> listeners_;
};

class EventRouterFactory : public BrowserContextKeyedServiceFactory {
 public:
  static EventRouterFactory* GetInstance();

 private:
  EventRouterFactory();
  std::unique_ptr<KeyedService> BuildServiceInstanceFor(
      content::BrowserContext* context) const override;
};

}  // namespace extensions

#endif  // EXTENSIONS_BROWSER_EVENT_ROUTER_H_
