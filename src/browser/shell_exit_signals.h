// SIGTERM, SIGINT and SIGHUP end the application in order, as a quit from
// a page would, instead of killing the browser where it stands.

#ifndef QV_SRC_BROWSER_SHELL_EXIT_SIGNALS_H_
#define QV_SRC_BROWSER_SHELL_EXIT_SIGNALS_H_

#include "base/callback_forward.h"

namespace qv {

// Runs |quit| on the UI thread when one of the signals arrives; a second
// signal of the same kind ends the process at once. Call on the UI thread
// after the browser's IO thread has started.
void InstallExitSignalHandlers(const base::Closure& quit);

}  // namespace qv

#endif  // QV_SRC_BROWSER_SHELL_EXIT_SIGNALS_H_
