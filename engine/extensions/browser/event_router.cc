/*
 * Keeps a set of event, extension and process triples and turns an event for one extension into a
 * message to each matching process. Adding and removing touch only the set; dispatching walks it
 * and also drops matching entries whose process no longer exists. The factory at the end supplies
 * the router that Get returns for a browser context.
 */
#include "extensions/browser/event_router.h"

#include "content/public/browser/render_process_host.h"
#include "extensions/common/extension_messages.h"

namespace extensions {

const char EventRouter::kEventModule[] = "event_bindings";
const char EventRouter::kDispatchFunction[] = "dispatchEvent";

EventRouter::EventRouter() = default;
EventRouter::~EventRouter() = default;

// static
EventRouter* EventRouter::Get(content::BrowserContext* context) {
  return static_cast<EventRouter*>(
      EventRouterFactory::GetInstance()->GetServiceForBrowserContext(context,
                                                                     true));
}

void EventRouter::AddEventListener(const std::string& event_name,
                                   int process_id,
                                   const std::string& extension_id) {
  // Repeats are not counted: adding the same triple twice leaves one entry, so a dispatch sends
  // that process one message and a single removal ends delivery.
  listeners_.emplace(event_name, extension_id, process_id);
}

void EventRouter::RemoveEventListener(const std::string& event_name,
                                      int process_id,
                                      const std::string& extension_id) {
  listeners_.erase(std::make_tuple(event_name, extension_id, process_id));
}

// Answers from the set alone; whether the listening process still exists is looked at only during
// a dispatch.
bool EventRouter::ExtensionHasEventListener(
    const std::string& extension_id,
    const std::string& event_name) const {
  for (const auto& listener : listeners_) {
    if (std::get<0>(listener) == event_name &&
        std::get<1>(listener) == extension_id)
      return true;
  }
  return false;
}

int EventRouter::DispatchEventToExtension(const std::string& extension_id,
                                          const std::string& event_name,
                                          const base::ListValue& args) {
  int sent = 0;
  // The loop header has no increment because erasing invalidates the current iterator. Each path
  // moves on by itself, either with ++it or by taking the iterator that erase returns.
  for (auto it = listeners_.begin(); it != listeners_.end();) {
    if (std::get<0>(*it) != event_name || std::get<1>(*it) != extension_id) {
      ++it;
      continue;
    }
    content::RenderProcessHost* process =
        content::RenderProcessHost::FromID(std::get<2>(*it));
    if (!process) {
      // The process went; so did its listeners.
      it = listeners_.erase(it);
      continue;
    }
    // The bindings get two values, the event name and the list of arguments. An event with one
    // dictionary arrives as [name, [dictionary]], and args is copied because the caller's list is
    // const and may be needed for the next process.
    base::ListValue invoke_args;
    invoke_args.AppendString(event_name);
    invoke_args.Append(args.DeepCopy());
    process->Send(new ExtensionMsg_MessageInvoke(
        extension_id, kEventModule, kDispatchFunction, invoke_args));
    ++sent;
    ++it;
  }
  return sent;
}

// static
EventRouterFactory* EventRouterFactory::GetInstance() {
  // Built on the first call and not deleted, so no destructor runs for it at exit.
  static auto* factory = new EventRouterFactory();
  return factory;
}

EventRouterFactory::EventRouterFactory()
    : BrowserContextKeyedServiceFactory("EventRouter") {}

std::unique_ptr<KeyedService> EventRouterFactory::BuildServiceInstanceFor(
    content::BrowserContext* context) const {
  return std::make_unique<EventRouter>();
}

}  // namespace extensions
