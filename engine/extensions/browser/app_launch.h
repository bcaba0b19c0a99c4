// Launching an app: its background page hears app.runtime.onLaunched once
// it has loaded (the event waits for the page's first load, so listeners
// its scripts add are there).

#ifndef EXTENSIONS_BROWSER_APP_LAUNCH_H_
#define EXTENSIONS_BROWSER_APP_LAUNCH_H_

namespace content {
class BrowserContext;
}

namespace extensions {

class Extension;

// Where a launch came from; 0 is not tracked.
enum AppLaunchSource {
  SOURCE_UNTRACKED = 0,
  SOURCE_APP_LAUNCHER = 1,
  SOURCE_NEW_TAB_PAGE = 2,
  SOURCE_RELOAD = 3,
  SOURCE_RESTART = 4,
  SOURCE_LOAD_AND_LAUNCH = 5,
  SOURCE_COMMAND_LINE = 6,
};

// The name of the launch event.
extern const char kOnLaunchedEvent[];

// False when |extension| is not an app with a background page.
bool LaunchPlatformApp(content::BrowserContext* context,
                       const Extension* extension,
                       int source);

// The launch source's name in the event's data ("untracked", ...).
const char* AppLaunchSourceName(int source);

}  // namespace extensions

#endif  // EXTENSIONS_BROWSER_APP_LAUNCH_H_
