// The application-wide part of the API: quitting, closing all windows, the
// command line, the data path, the manifest, cache clearing, shortcuts and
// the proxy. No per-object state: pages reach it through the static-call
// messages with the type "App". UI thread.

#ifndef QV_SRC_API_APP_APP_H_
#define QV_SRC_API_APP_APP_H_

#include <functional>
#include <string>
#include <vector>

namespace base {
class CommandLine;
class ListValue;
}  // namespace base

namespace IPC {
class Message;
}

namespace content {
class RenderProcessHost;
class Shell;
}  // namespace content

namespace qv {
class Package;
}

namespace qvapi {

class DispatcherHost;

class App {
 public:
  App() = delete;

  // Asynchronous static methods; arguments are ignored.
  static void Call(const std::string& method, const base::ListValue& arguments);
  // Synchronous static methods for the page of |dispatcher_host|, whose
  // shell window is |shell| (null for a view without one: the answers that
  // need a window are then empty).
  static void CallSync(content::Shell* shell,
                       const std::string& method,
                       const base::ListValue& arguments,
                       base::ListValue* result,
                       DispatcherHost* dispatcher_host);

  // The will-quit sequence. With |process| (the last window's, from the
  // shell) only that renderer is told; without, every window's renderer is
  // told and the windows are closed by force. Each renderer hears will-quit
  // once per run. Then the current message loop quits once idle. Fits
  // content::Shell::SetQuitHandler.
  static void Quit(content::RenderProcessHost* process = nullptr);

  // Without |force| each window may refuse (its page gets "close", with
  // "quit" when |quit|); with it every window closes and goes.
  static void CloseAllWindows(bool force = false, bool quit = false);

  // Hands a second launch's command line (or path) to every renderer
  // process of the windows, once per process.
  static void EmitOpenEvent(const std::string& path);

  // Tells |process| to drop its in-memory cache, then removes its browser
  // context's HTTP disk cache.
  static void ClearCache(content::RenderProcessHost* process);

  // Replaces the proxy configuration of |process|'s request context with
  // fixed |proxy_rules| ("host:port", "http=h:p;https=h2:p2"); blocks until
  // the network thread applied them.
  static void SetProxyConfig(content::RenderProcessHost* process,
                             const std::string& proxy_rules);

  // The "GetArgv" answer for |command_line|: every element after the
  // program, switches first; without |self_extract| the first element
  // equal to the first positional argument (the package path) is left out
  // once.
  static std::vector<std::string> GetArgv(const base::CommandLine& command_line,
                                          bool self_extract);

  // The "GetSelfAppendedArgv" answer: the switches of the "GetArgv" answer
  // that the runtime appended to its own command line and the user did not
  // type, once for each such occurrence. They are the last occurrences of
  // their text among the switches.
  static std::vector<std::string> GetSelfAppendedArgv(
      const base::CommandLine& command_line);

  // The renderer processes of the non-devtools windows, each once, in
  // window order.
  static std::vector<content::RenderProcessHost*> GetWindowProcesses();

  // Messages App sends to renderer processes go here instead while set
  // (a sync message is then answered at once). Null removes it.
  using ProcessMessageHook =
      std::function<void(content::RenderProcessHost* process,
                         const IPC::Message& message)>;
  static void SetProcessMessageHookForTesting(ProcessMessageHook hook);

  // Forgets which renderers already heard will-quit.
  static void ResetForTesting();

 private:
  static bool CreateShortcut(const std::string& path, qv::Package* package);
  // Whether the package came from the executable itself rather than from
  // the command line.
  static bool IsSelfExtracting(qv::Package* package);
  // Empties the HTTP disk cache of |process|'s browser context; returns
  // when it is empty.
  static void RemoveHttpDiskCache(content::RenderProcessHost* process);
  static void SendToProcess(content::RenderProcessHost* process,
                            IPC::Message* message);
};

}  // namespace qvapi

#endif  // QV_SRC_API_APP_APP_H_
