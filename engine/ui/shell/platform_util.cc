/*
 * Opens URLs, files and containing folders by handing them to xdg-open. Each request is first
 * recorded with ui::Desktop, and a process is started only if the environment allows it, so the
 * record is made even when nothing is launched. File paths are made absolute before both steps.
 * Nothing is reported back to the caller: failures are only logged.
 */
#include "ui/shell/platform_util.h"

#include <errno.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>
#include <utility>

#include "base/logging.h"
#include "ui/desktop/desktop.h"

extern char** environ;

namespace platform_util {

namespace {

// A variable that is set but empty counts as missing.
bool HasEnv(const char* name) {
  const char* value = getenv(name);
  return value && *value;
}

// Starts "xdg-open <target>" directly (no shell), and reaps it in the
// background.
void LaunchXdgOpen(const std::string& target) {
  // A leading '-' would be read as an option of xdg-open.
  if (target.empty() || target[0] == '-') {
    LOG(ERROR) << "Refusing to open " << target;
    return;
  }
  char program[] = "xdg-open";
  // argv needs writable strings, hence the copy of |target|.
  std::string argument = target;
  char* argv[] = {program, &argument[0], nullptr};
  pid_t pid = 0;
  // The error number is the return value; errno is not the place to look.
  int result = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
  if (result != 0) {
    LOG(ERROR) << "Cannot start xdg-open: error " << result;
    return;
  }
  // Waiting on a detached thread keeps the child from staying a zombie without blocking the
  // caller. |pid| is captured by value because the thread can outlive this function.
  std::thread([pid]() {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

void Request(const std::string& kind, const std::string& target) {
  ui::Desktop::Get()->RecordShellRequest(kind, target);
  if (ShouldLaunchShellCommands())
    LaunchXdgOpen(target);
}

// Joins without normalising: "../b" in /home/a gives "/home/a/../b". If the working directory
// cannot be read, the path stays relative.
std::string AbsolutePath(const base::FilePath& path) {
  if (path.IsAbsolute() || path.empty())
    return path.value();
  // With a null buffer getcwd() allocates the result, which must be freed.
  char* cwd = getcwd(nullptr, 0);
  if (!cwd)
    return path.value();
  std::string absolute = std::string(cwd) + "/" + path.value();
  free(cwd);
  return absolute;
}

}  // namespace

bool ShouldLaunchShellCommands() {
  return (HasEnv("DISPLAY") || HasEnv("WAYLAND_DISPLAY")) &&
         !HasEnv("QV_JOURNAL");
}

void OpenExternal(const std::string& url) {
  if (url.empty()) {
    LOG(ERROR) << "OpenExternal: empty URL";
    return;
  }
  Request("open_external", url);
}

void OpenItem(const base::FilePath& full_path) {
  if (full_path.empty()) {
    LOG(ERROR) << "OpenItem: empty path";
    return;
  }
  Request("open_item", AbsolutePath(full_path));
}

void ShowItemInFolder(const base::FilePath& full_path) {
  if (full_path.empty()) {
    LOG(ERROR) << "ShowItemInFolder: empty path";
    return;
  }
  // Does not go through Request() because the two targets differ: for /tmp/a.txt the file is
  // recorded but /tmp is opened.
  std::string path = AbsolutePath(full_path);
  ui::Desktop::Get()->RecordShellRequest("show_item_in_folder", path);
  if (ShouldLaunchShellCommands())
    LaunchXdgOpen(base::FilePath(path).DirName().value());
}

}  // namespace platform_util
