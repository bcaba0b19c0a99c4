/*
 * Implements the listener and platform calls as functions of one shared signature, where failure
 * is a false return with a message in the error string. Both listener calls go through
 * ChangeListener, which has ReadEventName check the name and the extension's permission before the
 * event router is touched. RegisterRuntimeFunctions binds the script-visible names to these
 * functions.
 */
#include "extensions/browser/api/runtime_functions.h"

#include <sys/utsname.h>

#include "extensions/browser/event_router.h"
#include "extensions/browser/extension_function_dispatcher.h"
#include "extensions/common/extension.h"

namespace extensions {

namespace {

// Events a page may listen to, and the permission each needs.
struct KnownEvent {
  const char* name;
  // Empty, not null, when the event needs no permission: ReadEventName reads its first character.
  const char* permission;
};
// A name that is not listed here is refused, so a new event needs a row before pages can listen to
// it.
const KnownEvent kKnownEvents[] = {
    {"app.runtime.onLaunched", ""},
    {"webRequest.onBeforeRequest", "webRequest"},
    {"webRequest.onSendHeaders", "webRequest"},
    {"webRequest.onHeadersReceived", "webRequest"},
    {"webRequest.onBeforeRedirect", "webRequest"},
    {"webRequest.onResponseStarted", "webRequest"},
    {"webRequest.onCompleted", "webRequest"},
    {"webRequest.onErrorOccurred", "webRequest"},
    {"webRequest.onAuthRequired", "webRequest"},
};

// On success the name is a listed event that the extension may use. For example,
// "webRequest.onCompleted" from an extension without "webRequest" finds its row, fails the
// permission test and returns false with an error naming that permission.
bool ReadEventName(const ExtensionFunctionCall& call,
                   const base::ListValue& arguments,
                   std::string* name,
                   std::string* error) {
  if (!arguments.GetString(0, name)) {
    *error = "The event's name is missing.";
    return false;
  }
  for (const KnownEvent& event : kKnownEvents) {
    if (*name != event.name)
      continue;
    if (*event.permission &&
        !call.extension->HasAPIPermission(event.permission)) {
      *error = "The app needs the permission \"" +
               std::string(event.permission) + "\" for " + *name + ".";
      return false;
    }
    return true;
  }
  *error = "There is no event " + *name + ".";
  return false;
}

// events.addListener / events.removeListener: |add| picks which.
bool ChangeListener(bool add,
                    const ExtensionFunctionCall& call,
                    const base::ListValue& arguments,
                    std::string* error) {
  std::string name;
  if (!ReadEventName(call, arguments, &name, error))
    return false;
  // Adding and removing pass the same three values, event, renderer process and extension id, so a
  // removal must come from the process that added the listener.
  EventRouter* router = EventRouter::Get(call.browser_context);
  if (add)
    router->AddEventListener(name, call.render_process_id,
                             call.extension->id());
  else
    router->RemoveEventListener(name, call.render_process_id,
                                call.extension->id());
  return true;
}

bool AddListener(const ExtensionFunctionCall& call,
                 const base::ListValue& arguments,
                 base::ListValue* result,
                 std::string* error) {
  return ChangeListener(true, call, arguments, error);
}

bool RemoveListener(const ExtensionFunctionCall& call,
                    const base::ListValue& arguments,
                    base::ListValue* result,
                    std::string* error) {
  return ChangeListener(false, call, arguments, error);
}

bool GetPlatformInfo(const ExtensionFunctionCall& call,
                     const base::ListValue& arguments,
                     base::ListValue* result,
                     std::string* error) {
  auto info = std::make_unique<base::DictionaryValue>();
  info->SetString("os", "linux");
  struct utsname name;
  // The struct is read only if uname succeeded; otherwise the machine, and so "arch", is an empty
  // string.
  std::string machine = uname(&name) == 0 ? name.machine : "";
  // Two names are translated and others pass through: "x86_64" becomes "x86-64", while "riscv64"
  // stays as it is.
  info->SetString("arch", machine == "x86_64"    ? "x86-64"
                          : machine == "aarch64" ? "arm64"
                                                 : machine);
  result->Append(std::move(info));
  return true;
}

}  // namespace

void RegisterRuntimeFunctions(ExtensionFunctionRegistry* registry) {
  registry->Register("events.addListener", &AddListener, "");
  registry->Register("events.removeListener", &RemoveListener, "");
  registry->Register("runtime.getPlatformInfo", &GetPlatformInfo, "");
}

}  // namespace extensions
