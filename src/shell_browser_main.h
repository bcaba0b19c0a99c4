// Runs the browser process.

#ifndef QV_SRC_SHELL_BROWSER_MAIN_H_
#define QV_SRC_SHELL_BROWSER_MAIN_H_

namespace content {
struct MainFunctionParams;
}

// The browser process's exit code: 0 until a renderer process ends, then the
// exit code of the last one that ended while a shell window lived.
extern int g_exit_code;

int ShellBrowserMain(const content::MainFunctionParams& parameters);

#endif  // QV_SRC_SHELL_BROWSER_MAIN_H_
