/*
 * Tests the server that forks child processes for the browser, first its wire format and then the
 * real thing. The live tests fork a process to act as the browser, so that its signal mask,
 * environment and children stay out of the test runner. Launched children come back out of
 * ForkServer::Start with a command line of their own, check their surroundings and report over the
 * IPC socket. The browser process passes the first failure up a pipe as text.
 */
#include "content/browser/fork_server/fork_server.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/browser/fork_server/fork_server_protocol.h"
#include "gtest/gtest.h"

namespace content {
namespace {

using fork_server::DecodeRequest;
using fork_server::EncodeRequest;
using fork_server::Request;

// Empty strings and spaces have to survive, as does an empty environment, but the argument list
// may not be empty.
TEST(ForkServerProtocolTest, RequestsRoundTrip) {
  Request request;
  request.argv = {"/opt/qv/qv", "--type=renderer", "", "a b"};
  request.env = {"HOME=/home/u", "EMPTY="};
  std::string data;
  ASSERT_TRUE(EncodeRequest(request, &data));
  Request back;
  ASSERT_TRUE(DecodeRequest(data.data(), data.size(), &back));
  EXPECT_EQ(request.argv, back.argv);
  EXPECT_EQ(request.env, back.env);

  request.env.clear();
  ASSERT_TRUE(EncodeRequest(request, &data));
  ASSERT_TRUE(DecodeRequest(data.data(), data.size(), &back));
  EXPECT_TRUE(back.env.empty());
}

TEST(ForkServerProtocolTest, UnsendableRequestsAreRefused) {
  std::string data;
  Request none;
  EXPECT_FALSE(EncodeRequest(none, &data));
  Request nul;
  // A program sees each argument only up to its first NUL, so this one could not arrive whole.
  nul.argv = {"/qv", std::string("a\0b", 3)};
  EXPECT_FALSE(EncodeRequest(nul, &data));
  Request huge;
  huge.argv = {"/qv"};
  // This string alone fills the limit, so the header and the program name push the request over
  // it.
  huge.env = {std::string(fork_server::kMaxRequestBytes, 'x')};
  EXPECT_FALSE(EncodeRequest(huge, &data));
}

TEST(ForkServerProtocolTest, MalformedRequestsAreRejected) {
  Request request;
  request.argv = {"/qv", "--type=renderer"};
  request.env = {"A=1"};
  std::string good;
  ASSERT_TRUE(EncodeRequest(request, &good));
  // Overwrites one 32-bit word of the header: word 0 is the magic, 1 the number of arguments and 2
  // the number of variables. The strings start at byte 12.
  auto with_word = [&](size_t index, uint32_t value) {
    std::string data = good;
    memcpy(&data[index * 4], &value, 4);
    return data;
  };
  // Each entry but the empty one is the good request with one thing changed. In 32 bits, 2
  // arguments plus 0xffffffff variables wrap to 1, so a check on the plain sum would pass. The
  // last entry cuts the three bytes of "/qv" and leaves an empty first string.
  const struct {
    const char* what;
    std::string data;
  } cases[] = {
      {"empty", ""},
      {"header only in part", good.substr(0, 8)},
      {"cut in the last string", good.substr(0, good.size() - 1)},
      {"trailing bytes", good + "x"},
      {"another magic", with_word(0, 0x12345678)},
      {"no program", with_word(1, 0)},
      {"more strings than sent", with_word(2, 5)},
      {"counts that overflow", with_word(2, 0xffffffffu)},
      {"empty program", with_word(1, 2).replace(12, 3, "")},
  };
  for (const auto& c : cases) {
    Request out;
    EXPECT_FALSE(DecodeRequest(c.data.data(), c.data.size(), &out)) << c.what;
  }
}

// A reply is one signed 32-bit value, so negated errno values have to come back negative.
TEST(ForkServerProtocolTest, RepliesRoundTrip) {
  for (int32_t value : {1, 4194304, -EAGAIN, -EINVAL}) {
    char reply[fork_server::kReplyBytes];
    fork_server::EncodeReply(value, reply);
    EXPECT_EQ(value, fork_server::DecodeReply(reply));
  }
}

std::string SelfExe() {
  char buffer[4096];
  // readlink adds no terminating NUL, so the string is built from the returned size.
  const ssize_t size = readlink("/proc/self/exe", buffer, sizeof(buffer));
  return size > 0 ? std::string(buffer, size) : std::string();
}

// Reads to the end of the stream, since files in /proc report a size of 0. A file that does not
// open gives an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// In a child of the server: everything the launcher promises, as a report
// on the IPC socket ("ok" or what is wrong).
std::string CheckChild(int argc, char** argv) {
  if (argc != 3 || strcmp(argv[1], "--type=check") != 0 ||
      strcmp(argv[2], "x y") != 0) {
    return "wrong command line";
  }
  const char* browser = getenv("FORK_SERVER_TEST_BROWSER");
  // The browser sets this variable only after the server has started, so finding it shows that the
  // environment came with the request. The parent has to be the browser itself, or it could not
  // wait for the child.
  if (!browser || getppid() != atoi(browser))
    return "the parent is not the browser";
  // Set before the server starts and removed before the launch, so only the server's own copy has
  // it.
  if (getenv("FORK_SERVER_TEST_ONLY_IN_BROWSER"))
    return "the server's environment instead of the browser's";
  int signal_on_death = 0;
  if (prctl(PR_GET_PDEATHSIG, &signal_on_death) != 0 ||
      signal_on_death != SIGKILL) {
    return "no SIGKILL when the browser ends";
  }
  // F_GETFD gives 0 for an open descriptor without close-on-exec and -1 for a closed one, so one
  // test covers both faults.
  if (fcntl(3, F_GETFD) != 0)
    return "the IPC socket is not at 3, or closes on exec";
  // The range includes 40, which the browser opened before it started the server.
  for (int fd = 4; fd < 64; ++fd) {
    if (fcntl(fd, F_GETFD) >= 0)
      return "descriptor " + std::to_string(fd) + " is still open";
  }
  sigset_t mask;
  // With a null set this only reads the mask; the first argument is then ignored.
  sigprocmask(SIG_SETMASK, nullptr, &mask);
  if (sigismember(&mask, SIGUSR1))
    return "a signal stays blocked";
  // The C library's idea of the thread is the kernel's.
  // (pthread calls on the thread itself name it by the id the C library
  // keeps.)
  clockid_t clock;
  struct timespec now;
  // In the main thread the kernel's thread id equals the process id. The clock is derived from the
  // id the C library keeps, and reading it fails if that id belongs to a thread of another
  // process.
  if (syscall(SYS_gettid) != getpid() ||
      pthread_getcpuclockid(pthread_self(), &clock) != 0 ||
      clock_gettime(clock, &now) != 0) {
    return "the thread id is the server's";
  }
  pthread_t thread;
  if (pthread_create(
          &thread, nullptr, [](void*) -> void* { return nullptr; }, nullptr) !=
          0 ||
      pthread_join(thread, nullptr) != 0) {
    return "no thread can start";
  }
  const std::string shown = ReadFile("/proc/self/cmdline");
  // The NULs are added as characters; as string literals they would add nothing.
  const std::string expected =
      std::string(argv[0]) + '\0' + "--type=check" + '\0' + "x y" + '\0';
  if (shown != expected)
    return "ps shows another command line: " + shown;
  return "ok";
}

std::string LaunchAndReport(const std::vector<std::string>& argv, pid_t* pid) {
  int fds[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
    return "no socket pair";
  const ForkServer::Result result = ForkServer::Launch(argv, fds[1], pid);
  // The child has its own copy by now. If this one stayed open, the read below would hang when a
  // child ends without a report, instead of returning 0.
  close(fds[1]);
  if (result != ForkServer::Result::kLaunched) {
    close(fds[0]);
    return "not launched";
  }
  char buffer[512];
  const ssize_t size = read(fds[0], buffer, sizeof(buffer));
  close(fds[0]);
  return size > 0 ? std::string(buffer, size) : "no report";
}

// Looks for the server among this process's children by its command line; 0 means that none was
// found.
pid_t FindServer() {
  std::istringstream children(
      ReadFile("/proc/self/task/" + std::to_string(getpid()) + "/children"));
  pid_t pid;
  while (children >> pid) {
    if (ReadFile("/proc/" + std::to_string(pid) + "/cmdline")
            .find("--type=zygote") != std::string::npos) {
      return pid;
    }
  }
  return 0;
}

// Runs in a fresh single-threaded process, the "browser"; returns what
// went wrong, or "".
std::string RunBrowser() {
  const std::string exe = SelfExe();
  std::vector<char*> argv = {const_cast<char*>(exe.c_str()),
                             const_cast<char*>("app"), nullptr};
  int argc = 2;
  char** args = argv.data();
  // Not the child's: an open descriptor, a blocked signal, a variable.
  if (dup2(STDERR_FILENO, 40) < 0)
    return "no dup";
  sigset_t block;
  sigemptyset(&block);
  sigaddset(&block, SIGUSR1);
  sigprocmask(SIG_BLOCK, &block, nullptr);
  setenv("FORK_SERVER_TEST_ONLY_IN_BROWSER", "1", 1);
  ForkServer::Start(&argc, &args);
  // Start returns in the browser with args untouched and in a launched child with args replaced,
  // so the pointer tells the two apart. A child must leave through _exit here, or it would run the
  // browser's part of the test as well.
  if (args != argv.data()) {
    if (argc == 2 && strcmp(args[1], "--type=sleep") == 0) {
      for (;;)
        pause();
    }
    const std::string report = CheckChild(argc, args);
    if (write(3, report.data(), report.size()) < 0)
      _exit(2);
    _exit(report == "ok" ? 0 : 1);
  }
  if (!ForkServer::IsRunning())
    return "no server";
  unsetenv("FORK_SERVER_TEST_ONLY_IN_BROWSER");
  setenv("FORK_SERVER_TEST_BROWSER", std::to_string(getpid()).c_str(), 1);

  pid_t pid = 0;
  const std::string report =
      LaunchAndReport({exe, "--type=check", "x y"}, &pid);
  if (report != "ok")
    return "child: " + report;
  int status = 0;
  // waitpid works only on a process's own children, so this also proves whose child it is.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return "the browser cannot wait for its child";
  }

  // A child the browser kills is reported killed.
  int fds[2];
  socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds);
  if (ForkServer::Launch({exe, "--type=check", "x y"}, fds[1], &pid) !=
      ForkServer::Result::kLaunched) {
    return "second launch";
  }
  close(fds[1]);
  if (kill(pid, SIGKILL) != 0 || waitpid(pid, &status, 0) != pid ||
      !WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
    return "the killed child is not reported so";
  }
  close(fds[0]);

  // At shutdown the children that still run are killed, those already
  // forgotten (ended, about to be reaped) are not signalled.
  pid_t sleeper = 0, forgotten = 0;
  socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds);
  // These children only pause and never report, so nothing but a signal ends them, and both can
  // share one socket.
  if (ForkServer::Launch({exe, "--type=sleep"}, fds[1], &sleeper) !=
          ForkServer::Result::kLaunched ||
      ForkServer::Launch({exe, "--type=sleep"}, fds[1], &forgotten) !=
          ForkServer::Result::kLaunched) {
    return "sleepers";
  }
  close(fds[0]);
  close(fds[1]);
  // Has to come before KillChildren, which signals the children still on record.
  ForkServer::ForgetChild(forgotten);
  ForkServer::KillChildren();
  if (waitpid(sleeper, &status, 0) != sleeper || !WIFSIGNALED(status) ||
      WTERMSIG(status) != SIGKILL) {
    return "a running child outlived the shutdown";
  }
  // With WNOHANG, 0 means that the child exists and has not ended.
  if (waitpid(forgotten, &status, WNOHANG) != 0)
    return "a forgotten child was signalled";
  // The server code no longer tracks this child, so the test ends and reaps it itself.
  kill(forgotten, SIGKILL);
  waitpid(forgotten, &status, 0);

  // Another program, or no server: the launcher forks and execs.
  if (ForkServer::Launch({"/bin/true"}, fds[1], &pid) !=
      ForkServer::Result::kNotUsed) {
    return "another program went to the server";
  }
  const pid_t server = FindServer();
  // The test for 0 matters: kill with pid 0 would signal the whole process group, this process
  // included.
  if (server <= 0 || kill(server, SIGKILL) != 0)
    return "no server process";
  // Waits until the server is really gone, so that the next launch meets a dead one.
  waitpid(server, nullptr, 0);
  socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds);
  const ForkServer::Result after =
      ForkServer::Launch({exe, "--type=check", "x y"}, fds[1], &pid);
  // kNotUsed tells the caller to start the child by itself, and the failed attempt also has to end
  // IsRunning.
  if (after != ForkServer::Result::kNotUsed || ForkServer::IsRunning())
    return "a dead server still takes requests";
  return "";
}

TEST(ForkServerTest, ChildrenAreTheBrowsersWithOnlyTheirSocket) {
  int report[2];
  ASSERT_EQ(0, pipe(report));
  const pid_t browser = fork();
  ASSERT_GE(browser, 0);
  if (browser == 0) {
    close(report[0]);
    const std::string error = RunBrowser();
    if (write(report[1], error.data(), error.size()) < 0)
      _exit(2);
    _exit(error.empty() ? 0 : 1);
  }
  // The read loop below ends only when no write end is left open, this copy included.
  close(report[1]);
  std::string error;
  char buffer[512];
  ssize_t size;
  // Reads everything before waiting, so a writer can never be stuck on a full pipe.
  while ((size = read(report[0], buffer, sizeof(buffer))) > 0)
    error.append(buffer, size);
  close(report[0]);
  int status = 0;
  ASSERT_EQ(browser, waitpid(browser, &status, 0));
  EXPECT_EQ("", error);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Start has to return without a server for each of these arguments. It runs in a forked process,
// so a server started after all would not become the test runner's child.
TEST(ForkServerTest, NotStartedForChildrenOrPlainNodeScripts) {
  const pid_t browser = fork();
  ASSERT_GE(browser, 0);
  if (browser == 0) {
    for (const char* arg : {"--type=renderer", "script.js", "--no-zygote"}) {
      char* argv[] = {const_cast<char*>("qv"), const_cast<char*>(arg), nullptr};
      int argc = 2;
      char** args = argv;
      ForkServer::Start(&argc, &args);
      if (ForkServer::IsRunning())
        _exit(1);
    }
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(browser, waitpid(browser, &status, 0));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace content
