#include "content/browser/fork_server/fork_server.h"

#include <errno.h>
#include <fcntl.h>
#include <linux/prctl.h>
#include <linux/sched.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <mutex>
#include <set>

#include "content/browser/child_process_launcher.h"
#include "content/browser/fork_server/fork_server_protocol.h"

extern char** environ;

namespace content {

namespace {

// A server that does not answer in this time is taken to be broken.
constexpr int kReplyTimeoutMs = 5000;

std::mutex& Lock() {
  static auto* lock = new std::mutex();
  return *lock;
}
int g_socket = -1;        // Browser's end; guarded by Lock().
pid_t g_server_pid = 0;   // Guarded by Lock().
std::string* g_exe_path;  // This executable, as the launcher names it.
// The children Launch() made that have not ended; guarded by Lock().
std::set<pid_t>& Children() {
  static auto* children = new std::set<pid_t>();
  return *children;
}
// A child's command line and environment.
fork_server::Request* g_child_request = nullptr;
char** g_child_env = nullptr;
char** g_child_argv = nullptr;

bool StartsWith(const char* text, const char* prefix) {
  return strncmp(text, prefix, strlen(prefix)) == 0;
}

// The numbers after the command name of /proc/self/stat; |fields[k]| is the
// field numbered k + 3 in proc(5).
bool ReadStat(std::vector<unsigned long>* fields) {
  char buffer[2048];
  const int fd = open("/proc/self/stat", O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return false;
  const ssize_t size = read(fd, buffer, sizeof(buffer) - 1);
  close(fd);
  if (size <= 0)
    return false;
  buffer[size] = '\0';
  const char* at = strrchr(buffer, ')');
  if (!at)
    return false;
  at += 2;  // ") "
  ++at;     // The state letter.
  fields->assign(1, 0);
  while (*at == ' ') {
    char* end = nullptr;
    fields->push_back(strtoul(at + 1, &end, 10));
    at = end;
  }
  return fields->size() > 48;
}

bool HasOneThread() {
  std::vector<unsigned long> fields;
  return ReadStat(&fields) && fields[20 - 3] == 1;
}

// What ps and /proc/<pid>/cmdline show for this process: |args|, NUL
// separated, in memory of their own (the original argument area is far too
// small for a child's command line). Best effort: an older kernel keeps the
// browser's.
void SetCommandLineShown(const std::vector<std::string>& args) {
  size_t bytes = 0;
  for (const std::string& arg : args)
    bytes += arg.size() + 1;
  // The kernel reads the area from anonymous memory only.
  void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED)
    return;
  char* at = static_cast<char*>(block);
  for (const std::string& arg : args) {
    memcpy(at, arg.c_str(), arg.size() + 1);
    at += arg.size() + 1;
  }
  std::vector<unsigned long> f;
  if (!ReadStat(&f)) {
    munmap(block, bytes);
    return;
  }
  struct prctl_mm_map map;
  memset(&map, 0, sizeof(map));
  map.start_code = f[26 - 3];
  map.end_code = f[27 - 3];
  map.start_stack = f[28 - 3];
  map.start_data = f[45 - 3];
  map.end_data = f[46 - 3];
  map.start_brk = f[47 - 3];
  map.brk = static_cast<unsigned long>(syscall(SYS_brk, 0));
  map.arg_start = reinterpret_cast<unsigned long>(block);
  map.arg_end = map.arg_start + bytes;
  map.env_start = f[50 - 3];
  map.env_end = f[51 - 3];
  map.exe_fd = static_cast<__u32>(-1);
  if (prctl(PR_SET_MM, PR_SET_MM_MAP, &map, sizeof(map), 0) != 0)
    munmap(block, bytes);
}

void CloseDescriptorsFrom(int first) {
  if (syscall(SYS_close_range, first, ~0U, 0) == 0)
    return;
  for (int fd = first; fd < 4096; ++fd)
    close(fd);
}

// In the new child: from the server's state to the child's, before main()
// goes on with the child's command line.
void BecomeChild(int server_socket,
                 int ipc_fd,
                 pid_t browser_pid,
                 fork_server::Request* request,
                 int* argc,
                 char*** argv) {
  close(server_socket);
  const int kIpcFd = ChildProcessLauncher::kChildIpcFd;
  if (ipc_fd != kIpcFd) {
    if (dup2(ipc_fd, kIpcFd) < 0)
      _exit(126);
    close(ipc_fd);
  } else if (fcntl(ipc_fd, F_SETFD, 0) < 0) {
    _exit(126);
  }
  // End with the browser; a browser that died before this line is caught by
  // the parent check.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != browser_pid)
    _exit(1);
  CloseDescriptorsFrom(kIpcFd + 1);
  sigset_t empty;
  sigemptyset(&empty);
  sigprocmask(SIG_SETMASK, &empty, nullptr);

  // The strings live as long as the process, as exec'd ones would (held
  // by globals, so that they stay reachable).
  g_child_request = new fork_server::Request(std::move(*request));
  const fork_server::Request* kept = g_child_request;
  g_child_env = new char*[kept->env.size() + 1];
  for (size_t i = 0; i < kept->env.size(); ++i)
    g_child_env[i] = const_cast<char*>(kept->env[i].c_str());
  g_child_env[kept->env.size()] = nullptr;
  environ = g_child_env;
  g_child_argv = new char*[kept->argv.size() + 1];
  for (size_t i = 0; i < kept->argv.size(); ++i)
    g_child_argv[i] = const_cast<char*>(kept->argv[i].c_str());
  g_child_argv[kept->argv.size()] = nullptr;
  SetCommandLineShown(kept->argv);
  *argc = static_cast<int>(kept->argv.size());
  *argv = g_child_argv;
}

void Reply(int server_socket, int32_t pid_or_error) {
  char reply[fork_server::kReplyBytes];
  fork_server::EncodeReply(pid_or_error, reply);
  send(server_socket, reply, sizeof(reply), MSG_NOSIGNAL);
}

// The server's loop; returns only in a child it made.
void Serve(int server_socket,
           pid_t browser_pid,
           int* tid_address,
           int* argc,
           char*** argv) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != browser_pid)
    _exit(0);
  // Nothing of the browser's but the standard descriptors (the socket may
  // be one of them when the browser started without it).
  if (server_socket > STDERR_FILENO + 1)
    syscall(SYS_close_range, STDERR_FILENO + 1, server_socket - 1, 0);
  CloseDescriptorsFrom(server_socket > STDERR_FILENO ? server_socket + 1
                                                     : STDERR_FILENO + 1);
  SetCommandLineShown({(*argv)[0], "--type=zygote"});

  static char buffer[fork_server::kMaxRequestBytes];
  for (;;) {
    struct iovec iov = {buffer, sizeof(buffer)};
    // Room for more than one descriptor, so that extra ones are seen (and
    // closed) rather than cut off.
    alignas(struct cmsghdr) char control[CMSG_SPACE(4 * sizeof(int))];
    struct msghdr message;
    memset(&message, 0, sizeof(message));
    message.msg_iov = &iov;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof(control);
    const ssize_t size = recvmsg(server_socket, &message, MSG_CMSG_CLOEXEC);
    if (size < 0 && errno == EINTR)
      continue;
    if (size <= 0)
      _exit(0);  // The browser is gone.
    std::vector<int> fds;
    for (struct cmsghdr* c = CMSG_FIRSTHDR(&message); c;
         c = CMSG_NXTHDR(&message, c)) {
      if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS)
        continue;
      const size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
      for (size_t i = 0; i < count; ++i) {
        int fd;
        memcpy(&fd, CMSG_DATA(c) + i * sizeof(int), sizeof(int));
        fds.push_back(fd);
      }
    }
    fork_server::Request request;
    if ((message.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) || fds.size() != 1 ||
        !fork_server::DecodeRequest(buffer, size, &request)) {
      for (int fd : fds)
        close(fd);
      Reply(server_socket, -EINVAL);
      continue;
    }
    // The kernel writes the child's thread id where the C library keeps
    // it, as fork() does: the child's own thread calls need it.
    struct clone_args args;
    memset(&args, 0, sizeof(args));
    args.flags = CLONE_PARENT | CLONE_CHILD_SETTID | CLONE_CHILD_CLEARTID;
    args.child_tid = reinterpret_cast<__u64>(tid_address);
    // With CLONE_PARENT the kernel takes the server's own exit signal
    // (SIGCHLD, from its fork) and refuses any other.
    args.exit_signal = 0;
    const long pid = syscall(SYS_clone3, &args, sizeof(args));
    if (pid == 0) {
      BecomeChild(server_socket, fds[0], browser_pid, &request, argc, argv);
      return;
    }
    const int error = errno;
    close(fds[0]);
    Reply(server_socket, pid > 0 ? static_cast<int32_t>(pid) : -error);
  }
}

// Gives up on the server: later children are forked and exec'd.
void StopLocked() {
  if (g_socket >= 0)
    close(g_socket);
  g_socket = -1;
  if (g_server_pid > 0) {
    kill(g_server_pid, SIGKILL);
    while (waitpid(g_server_pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  g_server_pid = 0;
}

}  // namespace

const char ForkServer::kNoForkServerSwitch[] = "no-zygote";

// static
void ForkServer::Start(int* argc, char*** argv) {
  const std::string no_server = std::string("--") + kNoForkServerSwitch;
  for (int i = 1; i < *argc; ++i) {
    const char* arg = (*argv)[i];
    if (StartsWith(arg, "--type=") || no_server == arg ||
        StartsWith(arg, "--browser-subprocess-path")) {
      return;
    }
  }
  // Plain Node mode pays nothing for what it never uses.
  if (*argc > 1) {
    const size_t length = strlen((*argv)[1]);
    if (length >= 3 && strcasecmp((*argv)[1] + length - 3, ".js") == 0)
      return;
  }
  // The C library keeps the thread's id at the address the kernel clears
  // when the thread ends; the server's children need it set to their own.
  int* tid_address = nullptr;
  if (!HasOneThread() ||
      prctl(PR_GET_TID_ADDRESS, &tid_address, 0, 0, 0) != 0 || !tid_address ||
      *tid_address != static_cast<int>(syscall(SYS_gettid))) {
    return;
  }
  char exe[4096];
  const ssize_t exe_length = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
  if (exe_length <= 0)
    return;
  int fds[2];
  if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fds) != 0)
    return;
  const pid_t browser_pid = getpid();
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return;
  }
  if (pid == 0) {
    close(fds[0]);
    Serve(fds[1], browser_pid, tid_address, argc, argv);
    return;  // A child of the server.
  }
  close(fds[1]);
  std::lock_guard<std::mutex> hold(Lock());
  g_socket = fds[0];
  g_server_pid = pid;
  g_exe_path = new std::string(exe, exe_length);
}

// static
ForkServer::Result ForkServer::Launch(const std::vector<std::string>& argv,
                                      int ipc_fd,
                                      pid_t* pid) {
  std::lock_guard<std::mutex> hold(Lock());
  if (g_socket < 0 || argv.empty() || !g_exe_path || argv[0] != *g_exe_path)
    return Result::kNotUsed;
  fork_server::Request request;
  request.argv = argv;
  for (char** entry = environ; entry && *entry; ++entry)
    request.env.emplace_back(*entry);
  std::string data;
  if (!fork_server::EncodeRequest(request, &data))
    return Result::kNotUsed;

  struct iovec iov = {&data[0], data.size()};
  alignas(struct cmsghdr) char control[CMSG_SPACE(sizeof(int))];
  memset(control, 0, sizeof(control));
  struct msghdr message;
  memset(&message, 0, sizeof(message));
  message.msg_iov = &iov;
  message.msg_iovlen = 1;
  message.msg_control = control;
  message.msg_controllen = sizeof(control);
  struct cmsghdr* c = CMSG_FIRSTHDR(&message);
  c->cmsg_level = SOL_SOCKET;
  c->cmsg_type = SCM_RIGHTS;
  c->cmsg_len = CMSG_LEN(sizeof(int));
  memcpy(CMSG_DATA(c), &ipc_fd, sizeof(int));
  ssize_t sent;
  do {
    sent = sendmsg(g_socket, &message, MSG_NOSIGNAL);
  } while (sent < 0 && errno == EINTR);
  if (sent != static_cast<ssize_t>(data.size())) {
    // Nothing reached a live server: the caller's own fork is safe.
    StopLocked();
    return Result::kNotUsed;
  }

  char reply[fork_server::kReplyBytes];
  ssize_t got = -1;
  struct pollfd wait_for = {g_socket, POLLIN, 0};
  int ready;
  do {
    ready = poll(&wait_for, 1, kReplyTimeoutMs);
  } while (ready < 0 && errno == EINTR);
  if (ready > 0) {
    do {
      got = recv(g_socket, reply, sizeof(reply), 0);
    } while (got < 0 && errno == EINTR);
  }
  if (got != static_cast<ssize_t>(sizeof(reply))) {
    // A child may exist with the socket: no second one for it.
    StopLocked();
    return Result::kFailed;
  }
  const int32_t value = fork_server::DecodeReply(reply);
  if (value <= 0) {
    // No child was made; the server closed its copy of the socket.
    errno = -value;
    return Result::kNotUsed;
  }
  *pid = value;
  Children().insert(value);
  return Result::kLaunched;
}

// static
void ForkServer::ForgetChild(pid_t pid) {
  std::lock_guard<std::mutex> hold(Lock());
  Children().erase(pid);
}

// static
void ForkServer::KillChildren() {
  std::lock_guard<std::mutex> hold(Lock());
  for (pid_t pid : Children())
    kill(pid, SIGKILL);
}

// static
bool ForkServer::IsRunning() {
  std::lock_guard<std::mutex> hold(Lock());
  return g_socket >= 0;
}

}  // namespace content
