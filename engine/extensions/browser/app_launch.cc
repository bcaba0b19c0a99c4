/*
 * Starts an app by having the process manager create its background host, then leaves a callback
 * with that host for the end of the page's first load. The callback builds the launch data and
 * hands it to the event router. A true result from LaunchPlatformApp therefore means that the
 * callback was handed over, not that a listener heard the event.
 */
#include "extensions/browser/app_launch.h"

#include "base/bind.h"
#include "base/logging.h"
#include "base/memory/ref_counted.h"
#include "base/values.h"
#include "extensions/browser/event_router.h"
#include "extensions/browser/extension_host.h"
#include "extensions/browser/extension_system.h"
#include "extensions/browser/process_manager.h"
#include "extensions/common/extension.h"

namespace extensions {

const char kOnLaunchedEvent[] = "app.runtime.onLaunched";

namespace {

// Takes a counted reference, so the extension object outlives a load that ends after the caller
// has dropped its pointer. For source 3 the event's one argument is a dictionary with
// isKioskSession false and source "reload".
void DispatchOnLaunched(content::BrowserContext* context,
                        scoped_refptr<const Extension> extension,
                        int source) {
  auto launch_data = std::make_unique<base::DictionaryValue>();
  launch_data->SetBoolean("isKioskSession", false);
  launch_data->SetString("source", AppLaunchSourceName(source));
  base::ListValue args;
  args.Append(std::move(launch_data));
  // Zero is a normal result here: the page may have added no listener for the event.
  int sent = EventRouter::Get(context)->DispatchEventToExtension(
      extension->id(), kOnLaunchedEvent, args);
  VLOG(1) << "Launched " << extension->id() << " (" << sent
          << " listening processes)";
}

}  // namespace

// Values outside the enum fall to the default, so 0 and 42 both give "untracked".
const char* AppLaunchSourceName(int source) {
  switch (source) {
    case SOURCE_APP_LAUNCHER:
      return "app_launcher";
    case SOURCE_NEW_TAB_PAGE:
      return "new_tab_page";
    case SOURCE_RELOAD:
      return "reload";
    case SOURCE_RESTART:
      return "restart";
    case SOURCE_LOAD_AND_LAUNCH:
      return "load_and_launch";
    case SOURCE_COMMAND_LINE:
      return "command_line";
    default:
      return "untracked";
  }
}

bool LaunchPlatformApp(content::BrowserContext* context,
                       const Extension* extension,
                       int source) {
  ExtensionSystem* system = ExtensionSystem::Get(context);
  // The null test comes before the first use of the extension, and the log line repeats it because
  // all of these failures share that message.
  if (!extension || !extension->has_background_page() || !system ||
      !system->process_manager()) {
    LOG(ERROR) << "Cannot launch "
               << (extension ? extension->id() : std::string("a missing app"))
               << ": no background page";
    return false;
  }
  ExtensionHost* host =
      system->process_manager()->CreateBackgroundHost(extension);
  if (!host) {
    VLOG(1) << extension->id() << " runs without its background page";
    return false;
  }
  // Unretained context: the host, which runs the callback, goes with it.
  host->OnDidStopFirstLoad(base::Bind(&DispatchOnLaunched, context,
                                      scoped_refptr<const Extension>(extension),
                                      source));
  return true;
}

}  // namespace extensions
