// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#include "chrome/process_singleton/process_singleton.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "base/bind.h"
#include "base/command_line.h"
#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"
#include "base/message_loop/message_loop.h"
#include "base/message_loop/run_loop.h"
#include "base/task/thread_task_runner_handle.h"
#include "base/threading/platform_thread.h"
#include "base/threading/thread.h"
#include "base/time/time.h"
#include "chrome/process_singleton/process_singleton_posix_message.h"
#include "chrome/process_singleton/process_singleton_posix_util.h"
#include "gtest/gtest.h"

namespace {

namespace psi = process_singleton_internal;

// Checks how launches that share a data folder agree on one running instance, and how a later
// launch hands its command line to it. The state they share is on disk: a symbolic link whose
// target is the owner's host and pid, and a socket beside it. The test's thread plays the
// instance, because its callback runs on that thread's loop; the later launch blocks on a thread
// of its own and posts back when done. A test makes the instance, runs launches against it,
// compares results, recorder and lock, and then cleans up.
const base::TimeDelta kTimeout = base::TimeDelta::FromSeconds(5);

// Drops the result of ReadLink, so callers take an empty string to mean that there was no link to
// read.
std::string ReadLinkOrEmpty(const base::FilePath& path) {
  std::string target;
  psi::ReadLink(path, &target);
  return target;
}

// What the running instance's callback saw.
struct Recorder {
  // What the callback tells the instance: true accepts the launch, which then gets
  // PROCESS_NOTIFIED, and false turns it away with PROFILE_IN_USE.
  bool answer = true;
  int calls = 0;
  base::PlatformThreadId thread = base::kInvalidThreadId;
  base::CommandLine command_line{base::CommandLine::NO_PROGRAM};
  base::FilePath cwd;

  // Each call overwrites the last one, so tests check that calls is 1 before they trust the other
  // fields.
  bool OnNotify(const base::CommandLine& cmd, const base::FilePath& dir) {
    ++calls;
    thread = base::PlatformThread::CurrentId();
    command_line = cmd;
    cwd = dir;
    return answer;
  }
};

// Callback for a singleton that isn't expected to receive launches. Should it become the instance
// after all, it accepts none.
bool RefuseAll(const base::CommandLine&, const base::FilePath&) {
  return false;
}

// A later launch, run on a thread of its own while the test's thread runs
// the instance's loop.
struct Launch {
  base::FilePath dir;
  std::vector<std::string> argv = {"/usr/bin/qv", "app"};
  // Also sets how long RunSecondLaunch waits before giving up, which is four times this value.
  base::TimeDelta timeout = kTimeout;
  // Starts as a failure, so a launch that never ran can't pass for a successful one.
  ProcessSingleton::NotifyResult result = ProcessSingleton::LOCK_ERROR;
  // The lock while this launch was an instance itself (PROCESS_NONE).
  std::string own_lock;
  // Set last by RunLaunch and read after its thread has been stopped, so it needs no lock.
  bool finished = false;
};

void RunLaunch(Launch* launch,
               scoped_refptr<base::SingleThreadTaskRunner> reply_to,
               base::Closure done) {
  // Lives on the launch's thread for the length of this function, so a launch that became the
  // instance has to give up its lock before returning.
  ProcessSingleton singleton(launch->dir, base::Bind(&RefuseAll));
  launch->result = singleton.NotifyOtherProcessWithTimeoutOrCreate(
      base::CommandLine(launch->argv), 5, launch->timeout);
  // PROCESS_NONE means this launch now owns the lock. In the other cases the lock is someone
  // else's and must be left alone. The link is read before Cleanup because Cleanup removes it.
  if (launch->result == ProcessSingleton::PROCESS_NONE) {
    launch->own_lock = ReadLinkOrEmpty(launch->dir.Append(psi::kLockFilename));
    singleton.Cleanup();
  }
  launch->finished = true;
  // The closure quits a run loop that belongs to the test's thread, so it is posted there and not
  // run here.
  reply_to->PostTask(FROM_HERE, done);
}

// Sends raw bytes to a socket as a peer would; returns what came back.
std::string SendRaw(const std::string& socket_path, const std::string& data) {
  // Blocks the calling thread until the peer closes or falls silent. A message that makes the
  // instance call its callback must therefore be sent from a thread other than the one running the
  // instance's loop.
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  EXPECT_GE(fd, 0);
  struct sockaddr_un addr = {};
  addr.sun_family = AF_UNIX;
  // Strictly less, to leave room for the closing zero. The structure starts zeroed and the copy
  // stops one byte short of the end, so the path stays terminated.
  EXPECT_LT(socket_path.size(), sizeof(addr.sun_path));
  socket_path.copy(addr.sun_path, sizeof(addr.sun_path) - 1);
  if (connect(fd, reinterpret_cast<struct sockaddr*>(&addr), sizeof(addr))) {
    ADD_FAILURE() << "connect " << socket_path;
    close(fd);
    return "<no connection>";
  }
  size_t sent = 0;
  while (sent < data.size()) {
    // May take just part of the data, hence the loop. Without MSG_NOSIGNAL, writing to a
    // connection the instance has already closed would raise SIGPIPE and end the whole test
    // program.
    ssize_t rv = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (rv <= 0)
      break;  // The instance gave up on us; what it answered still counts.
    sent += static_cast<size_t>(rv);
  }
  // Ends the sending half alone: the instance sees the end of the message, while the reply can
  // still be read.
  shutdown(fd, SHUT_WR);
  std::string reply;
  char buf[64];
  struct pollfd pfd = {fd, POLLIN, 0};
  // Waits up to 5 seconds for each piece. Silence, an error or the end of the stream stops the
  // loop, and whatever has arrived by then is returned.
  while (poll(&pfd, 1, 5000) == 1) {
    ssize_t rv = read(fd, buf, sizeof(buf));
    if (rv <= 0)
      break;
    reply.append(buf, static_cast<size_t>(rv));
  }
  close(fd);
  return reply;
}

void SendRawAndReply(const std::string& socket_path,
                     const std::string& data,
                     std::string* reply,
                     scoped_refptr<base::SingleThreadTaskRunner> reply_to,
                     base::Closure done) {
  *reply = SendRaw(socket_path, data);
  reply_to->PostTask(FROM_HERE, done);
}

// A pid that surely does not run: a child that has exited and been reaped.
pid_t DeadPid() {
  pid_t pid = fork();
  // _exit skips the exit handlers and buffered output the child inherited from the test program.
  if (pid == 0)
    _exit(0);
  int status = 0;
  // Reaping is what makes the pid dead: an exited child that hasn't been waited for still occupies
  // its pid, and a check for the process would find it.
  waitpid(pid, &status, 0);
  return pid;
}

// Gives each test a fresh folder and a message loop on the test's thread. Instances are made on
// this thread, and their callbacks are expected here.
class ProcessSingletonTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_dir_.CreateUniqueTempDir());
    data_dir_ = temp_dir_.path().Append("data");
    ASSERT_TRUE(base::CreateDirectory(data_dir_, 0700));
  }

  // The callback holds a bare pointer to the recorder, so the recorder has to outlive the
  // instance. Tests declare it first, which makes it the last of the two to be destroyed. The
  // check is an EXPECT because gtest's ASSERT macros can't be used in a function that returns a
  // value.
  std::unique_ptr<ProcessSingleton> MakeInstance(const base::FilePath& dir,
                                                 Recorder* recorder) {
    std::unique_ptr<ProcessSingleton> singleton(new ProcessSingleton(
        dir, base::Bind(&Recorder::OnNotify, base::Unretained(recorder))));
    EXPECT_EQ(ProcessSingleton::PROCESS_NONE,
              singleton->NotifyOtherProcessWithTimeoutOrCreate(
                  base::CommandLine(base::CommandLine::StringVector{"qv"}), 5,
                  kTimeout));
    return singleton;
  }

  // Runs |launch| on another thread while this thread serves the instance.
  void RunSecondLaunch(Launch* launch) {
    base::Thread thread("second launch");
    ASSERT_TRUE(thread.Start());
    // The loop has to run while the launch waits, since the instance's callback is served by it;
    // joining the thread straight away would leave the launch without an answer.
    base::RunLoop run_loop;
    thread.task_runner()->PostTask(
        FROM_HERE,
        base::Bind(&RunLaunch, launch, base::ThreadTaskRunnerHandle::Get(),
                   run_loop.QuitClosure()));
    // A safety net for a launch that never reports: with the default timeout the loop ends after
    // 20 seconds, with 300 ms after 1.2 seconds.
    base::ThreadTaskRunnerHandle::Get()->PostDelayedTask(
        FROM_HERE, run_loop.QuitClosure(), launch->timeout * 4);
    run_loop.Run();
    // Waits for the thread to end. From here on the launch's fields can be read without a lock,
    // and its pointer is no longer in use.
    thread.Stop();
    EXPECT_TRUE(launch->finished);
  }

  // Declared first and so destroyed last. It also provides the task runner that
  // ThreadTaskRunnerHandle::Get() returns on this thread.
  base::MessageLoop loop_;
  base::ScopedTempDir temp_dir_;
  base::FilePath data_dir_;
};

TEST_F(ProcessSingletonTest, SecondLaunchIsHandedToTheInstance) {
  Recorder recorder;
  std::unique_ptr<ProcessSingleton> first = MakeInstance(data_dir_, &recorder);

  // The lock names this process.
  std::string host;
  pid_t pid = 0;
  ASSERT_TRUE(psi::ParseLockContent(
      ReadLinkOrEmpty(data_dir_.Append(psi::kLockFilename)), &host, &pid));
  EXPECT_EQ(getpid(), pid);
  EXPECT_EQ(psi::GetHostName(), host);

  Launch launch;
  launch.dir = data_dir_;
  // A switch, a blank and literal quotes check that the arguments travel as separate strings and
  // are not joined and split again.
  launch.argv = {"/usr/bin/qv", "app", "--flag=v", "with blank", "\"q\""};
  RunSecondLaunch(&launch);

  EXPECT_EQ(ProcessSingleton::PROCESS_NOTIFIED, launch.result);
  ASSERT_EQ(1, recorder.calls);
  // The message came from another thread's connection, but the callback has to run on the thread
  // that made the instance.
  EXPECT_EQ(base::PlatformThread::CurrentId(), recorder.thread);
  base::FilePath cwd;
  ASSERT_TRUE(base::GetCurrentDirectory(&cwd));
  // Both sides live in one process here, so the sender's working directory equals the test's.
  EXPECT_EQ(cwd, recorder.cwd);
  EXPECT_EQ("/usr/bin/qv", recorder.command_line.GetProgram().value());
  EXPECT_EQ("v", recorder.command_line.GetSwitchValueASCII("flag"));
  EXPECT_EQ((base::CommandLine::StringVector{"app", "with blank", "\"q\""}),
            recorder.command_line.GetArgs());

  first->Cleanup();
  EXPECT_FALSE(base::PathExists(data_dir_.Append(psi::kLockFilename)));
  EXPECT_FALSE(base::PathExists(data_dir_.Append(psi::kSocketFilename)));
  // The lock's target is text and not a real file, so PathExists, which follows links, is false
  // even while the link is there. IsLink is the check that proves the removal.
  EXPECT_FALSE(base::IsLink(data_dir_.Append(psi::kLockFilename)));

  // With the instance gone, the next launch becomes the instance.
  Launch after;
  after.dir = data_dir_;
  RunSecondLaunch(&after);
  EXPECT_EQ(ProcessSingleton::PROCESS_NONE, after.result);
  // Still 1: the new launch became an instance itself and didn't reach the old callback.
  EXPECT_EQ(1, recorder.calls);
}

TEST_F(ProcessSingletonTest, RefusedHandOverLetsTheLaunchRunOnItsOwn) {
  Recorder recorder;
  recorder.answer = false;
  std::unique_ptr<ProcessSingleton> first = MakeInstance(data_dir_, &recorder);
  const std::string lock =
      ReadLinkOrEmpty(data_dir_.Append(psi::kLockFilename));

  Launch launch;
  launch.dir = data_dir_;
  base::TimeTicks start = base::TimeTicks::Now();
  RunSecondLaunch(&launch);

  // Not PROCESS_NONE: that launch must never clean up the instance's lock.
  EXPECT_EQ(ProcessSingleton::PROFILE_IN_USE, launch.result);
  // A refusal is an answer, so the launch has to return well before its 5 seconds are used up.
  EXPECT_LT(base::TimeTicks::Now() - start, kTimeout);
  EXPECT_EQ(1, recorder.calls);
  EXPECT_EQ(lock, ReadLinkOrEmpty(data_dir_.Append(psi::kLockFilename)));
  first->Cleanup();
}

void RunDefaultLaunch(const base::FilePath& dir,
                      ProcessSingleton::NotifyResult* result,
                      scoped_refptr<base::SingleThreadTaskRunner> reply_to,
                      base::Closure done) {
  // Takes no command line from the caller, so NotifyOtherProcess has to find the process's own. No
  // Cleanup follows, as the test expects the launch to be handed over.
  ProcessSingleton singleton(dir, base::Bind(&RefuseAll));
  *result = singleton.NotifyOtherProcess();
  reply_to->PostTask(FROM_HERE, done);
}

TEST_F(ProcessSingletonTest, DefaultHandOverSendsTheCommandLineAsStarted) {
  Recorder recorder;
  std::unique_ptr<ProcessSingleton> first = MakeInstance(data_dir_, &recorder);
  base::CommandLine* current = base::CommandLine::ForCurrentProcess();
  ASSERT_GT(current->argc_utf8(), 0);
  // Copied into a string, because the command line it comes from is reset before the comparison.
  const std::string program = current->argv_utf8()[0];
  // Switches the program adds to itself after start are not the user's.
  current->AppendSwitch("added-after-start");

  ProcessSingleton::NotifyResult result = ProcessSingleton::LOCK_ERROR;
  base::RunLoop run_loop;
  base::Thread thread("default launch");
  ASSERT_TRUE(thread.Start());
  thread.task_runner()->PostTask(
      FROM_HERE,
      base::Bind(&RunDefaultLaunch, data_dir_, &result,
                 base::ThreadTaskRunnerHandle::Get(), run_loop.QuitClosure()));
  base::ThreadTaskRunnerHandle::Get()->PostDelayedTask(
      FROM_HERE, run_loop.QuitClosure(), kTimeout * 2);
  run_loop.Run();
  thread.Stop();
  // The process-wide command line now carries the extra switch, so it is dropped here; current
  // must not be used afterwards.
  base::CommandLine::Reset();

  EXPECT_EQ(ProcessSingleton::PROCESS_NOTIFIED, result);
  ASSERT_EQ(1, recorder.calls);
  EXPECT_EQ(program, recorder.command_line.GetProgram().value());
  EXPECT_FALSE(recorder.command_line.HasSwitch("added-after-start"));
  first->Cleanup();
}

TEST_F(ProcessSingletonTest, CleanupKeepsALockItDoesNotOwn) {
  Recorder recorder;
  std::unique_ptr<ProcessSingleton> first = MakeInstance(data_dir_, &recorder);
  const base::FilePath lock_path = data_dir_.Append(psi::kLockFilename);
  // Swaps the instance's own lock for one that reads as host "other-host" and pid 1. symlink()
  // fails if the name exists, so the old link has to go first.
  ASSERT_TRUE(base::DeleteFile(lock_path, false));
  ASSERT_EQ(0, symlink("other-host-1", lock_path.value().c_str()));
  first->Cleanup();
  EXPECT_EQ("other-host-1", ReadLinkOrEmpty(lock_path));
  // The socket is the instance's own and goes, even though the lock stays.
  EXPECT_FALSE(base::PathExists(data_dir_.Append(psi::kSocketFilename)));
  first->Cleanup();  // A second clean-up is harmless.
}

TEST_F(ProcessSingletonTest, DifferentFoldersDoNotMeet) {
  Recorder recorder;
  std::unique_ptr<ProcessSingleton> first = MakeInstance(data_dir_, &recorder);

  Launch launch;
  launch.dir = temp_dir_.path().Append("other");
  // Created by hand because a singleton doesn't make a missing data folder but reports LOCK_ERROR.
  ASSERT_TRUE(base::CreateDirectory(launch.dir));
  RunSecondLaunch(&launch);

  EXPECT_EQ(ProcessSingleton::PROCESS_NONE, launch.result);
  // Shows the launch really held a lock in its own folder. The first folder's link must still
  // exist after that launch has cleaned up.
  EXPECT_FALSE(launch.own_lock.empty());
  EXPECT_EQ(0, recorder.calls);
  EXPECT_TRUE(base::IsLink(data_dir_.Append(psi::kLockFilename)));
  first->Cleanup();
}

TEST_F(ProcessSingletonTest, StaleLockIsTakenOver) {
  // Three ways to be stale: a well-formed lock whose process is gone, text that names no owner,
  // and this host's name with no pid after the dash.
  const std::string kStaleLocks[] = {
      psi::MakeLockContent(psi::GetHostName(), DeadPid()),
      "not a lock",
      psi::GetHostName() + "-",
  };
  for (const std::string& stale : kStaleLocks) {
    SCOPED_TRACE(stale);
    // Each round ends by deleting the folder, so it is made again here; in the first round it
    // already exists from SetUp.
    ASSERT_TRUE(base::CreateDirectory(data_dir_));
    ASSERT_EQ(0, symlink(stale.c_str(),
                         data_dir_.Append(psi::kLockFilename).value().c_str()));
    // The dead instance's socket file: connecting to it is refused.
    int fd = psi::CreateListeningSocket(
        data_dir_.Append(psi::kSocketFilename).value());
    ASSERT_GE(fd, 0);
    // Closing the descriptor leaves the socket's file on disk, just as a crashed instance would.
    close(fd);

    Recorder recorder;
    base::TimeTicks start = base::TimeTicks::Now();
    std::unique_ptr<ProcessSingleton> singleton =
        MakeInstance(data_dir_, &recorder);
    // Less than half the timeout, 2.5 seconds: a stale lock must be recognised as such and not
    // waited out.
    EXPECT_LT(base::TimeTicks::Now() - start, kTimeout / 2);
    std::string host;
    pid_t pid = 0;
    ASSERT_TRUE(psi::ParseLockContent(
        ReadLinkOrEmpty(data_dir_.Append(psi::kLockFilename)), &host, &pid));
    EXPECT_EQ(getpid(), pid);

    // And it serves launches.
    Launch launch;
    launch.dir = data_dir_;
    RunSecondLaunch(&launch);
    EXPECT_EQ(ProcessSingleton::PROCESS_NOTIFIED, launch.result);
    singleton->Cleanup();
    ASSERT_TRUE(base::DeleteFile(data_dir_, true));
  }
}

TEST_F(ProcessSingletonTest, LiveOwnerThatDoesNotAnswerMeansInUse) {
  // A lock of this (live) process with nobody listening.
  ASSERT_TRUE(base::CreateDirectory(data_dir_));
  // The pid belongs to this running test, so the owner counts as alive although no socket was ever
  // created.
  const std::string lock = psi::MakeLockContent(psi::GetHostName(), getpid());
  ASSERT_EQ(0, symlink(lock.c_str(),
                       data_dir_.Append(psi::kLockFilename).value().c_str()));

  ProcessSingleton singleton(data_dir_, base::Bind(&RefuseAll));
  base::TimeTicks start = base::TimeTicks::Now();
  // The launch can neither hand over nor take over. It gives up after its short timeout and leaves
  // the lock as it found it.
  EXPECT_EQ(ProcessSingleton::PROFILE_IN_USE,
            singleton.NotifyOtherProcessWithTimeoutOrCreate(
                base::CommandLine(base::CommandLine::StringVector{"qv"}), 2,
                base::TimeDelta::FromMilliseconds(200)));
  EXPECT_LT(base::TimeTicks::Now() - start, kTimeout);
  EXPECT_EQ(lock, ReadLinkOrEmpty(data_dir_.Append(psi::kLockFilename)));

  // A lock of another host is never judged stale.
  ASSERT_TRUE(base::DeleteFile(data_dir_.Append(psi::kLockFilename), false));
  // A pid means nothing outside its own host, so whether this owner still runs can't be found out
  // here. The lock has to be respected.
  ASSERT_EQ(0, symlink("elsewhere.example-1",
                       data_dir_.Append(psi::kLockFilename).value().c_str()));
  EXPECT_EQ(ProcessSingleton::PROFILE_IN_USE,
            singleton.NotifyOtherProcessWithTimeout(
                base::CommandLine(base::CommandLine::StringVector{"qv"}), 2,
                base::TimeDelta::FromMilliseconds(200)));
  EXPECT_TRUE(base::IsLink(data_dir_.Append(psi::kLockFilename)));
}

TEST_F(ProcessSingletonTest, SetUpFailuresAreLockErrors) {
  // The data folder path names a file.
  const base::FilePath file = temp_dir_.path().Append("file");
  ASSERT_TRUE(base::WriteFile(file, "x"));
  ProcessSingleton on_file(file, base::Bind(&RefuseAll));
  EXPECT_EQ(ProcessSingleton::LOCK_ERROR,
            on_file.NotifyOtherProcessWithTimeoutOrCreate(
                base::CommandLine(base::CommandLine::StringVector{"qv"}), 1,
                kTimeout));

  // The lock's name is taken by something that is not a lock.
  base::FilePath dir = temp_dir_.path().Append("blocked");
  // Creates the parent folder as well. A directory at the lock's name is neither a link to read
  // nor free for a new one, and it must still be there after the failure.
  ASSERT_TRUE(base::CreateDirectory(dir.Append(psi::kLockFilename)));
  ProcessSingleton blocked(dir, base::Bind(&RefuseAll));
  EXPECT_EQ(ProcessSingleton::LOCK_ERROR,
            blocked.NotifyOtherProcessWithTimeoutOrCreate(
                base::CommandLine(base::CommandLine::StringVector{"qv"}), 1,
                kTimeout));
  EXPECT_TRUE(base::DirectoryExists(dir.Append(psi::kLockFilename)));
}

TEST_F(ProcessSingletonTest, LongDataFolderUsesAPrivateSocketFolder) {
  base::FilePath dir = temp_dir_.path();
  // Each round adds 31 characters, a slash and 30 letters. From a path of 20 the lengths are 51,
  // 82, 113 and 144, where it stops, beyond the 108 bytes a Linux socket address holds. The
  // assertion below confirms that the path is too long.
  while (dir.value().size() <= 120)
    dir = dir.Append(std::string(30, 'd'));
  ASSERT_TRUE(base::CreateDirectory(dir));
  ASSERT_FALSE(
      psi::FitsSocketAddress(dir.Append(psi::kSocketFilename).value()));

  Recorder recorder;
  std::unique_ptr<ProcessSingleton> first = MakeInstance(dir, &recorder);
  // In this case the socket's name in the data folder is a link, and its target lies in a separate
  // folder with a short path.
  base::FilePath target(ReadLinkOrEmpty(dir.Append(psi::kSocketFilename)));
  ASSERT_FALSE(target.empty());
  base::FilePath socket_dir = target.DirName();
  EXPECT_TRUE(psi::IsPrivateDirectory(socket_dir));
  const std::string cookie = ReadLinkOrEmpty(dir.Append(psi::kCookieFilename));
  EXPECT_EQ(32u, cookie.size());
  // The same cookie stands in both folders. That is how a launch can tell that the socket folder
  // belongs to this data folder.
  EXPECT_EQ(cookie, ReadLinkOrEmpty(socket_dir.Append(psi::kCookieFilename)));

  Launch launch;
  launch.dir = dir;
  launch.argv = {"/usr/bin/qv", "long"};
  RunSecondLaunch(&launch);
  EXPECT_EQ(ProcessSingleton::PROCESS_NOTIFIED, launch.result);
  ASSERT_EQ(1, recorder.calls);
  EXPECT_EQ((base::CommandLine::StringVector{"long"}),
            recorder.command_line.GetArgs());

  // A cookie that does not match is a leftover: the socket is not used, and
  // the live owner then counts as not answering.
  ASSERT_TRUE(base::DeleteFile(dir.Append(psi::kCookieFilename), false));
  ASSERT_EQ(0,
            symlink("0123", dir.Append(psi::kCookieFilename).value().c_str()));
  Launch mismatched;
  mismatched.dir = dir;
  // Kept short because this launch is expected to wait its whole time for an owner that seems
  // silent.
  mismatched.timeout = base::TimeDelta::FromMilliseconds(300);
  RunSecondLaunch(&mismatched);
  EXPECT_EQ(ProcessSingleton::PROFILE_IN_USE, mismatched.result);
  EXPECT_EQ(1, recorder.calls);

  first->Cleanup();
  // Cleanup removes the socket folder and the links in the data folder, including the cookie this
  // test put there.
  EXPECT_FALSE(base::PathExists(socket_dir));
  EXPECT_FALSE(base::IsLink(dir.Append(psi::kSocketFilename)));
  EXPECT_FALSE(base::IsLink(dir.Append(psi::kCookieFilename)));
  EXPECT_FALSE(base::IsLink(dir.Append(psi::kLockFilename)));
}

TEST_F(ProcessSingletonTest, MalformedMessagesAreRefused) {
  Recorder recorder;
  std::unique_ptr<ProcessSingleton> first = MakeInstance(data_dir_, &recorder);
  const std::string socket_path =
      data_dir_.Append(psi::kSocketFilename).value();
  using std::string_literals::operator""s;
  // A message is START, a folder, an argument count and the arguments, with a zero byte between
  // fields. The s suffix keeps those bytes, where a plain C string would end at the first.
  // Literals are split before digits because "\01" would be read as one octal escape. Among the
  // bad ones, "2\0a" promises two arguments and brings one, "1\0a\0" brings one too many, a
  // relative or empty folder is refused, and 99999999999 doesn't fit a 32-bit count.
  const std::string kMessages[] = {
      ""s,
      "HELLO"s,
      "START"s,
      "START\0/tmp"s,
      "START\0relative\0"
      "1\0a"s,
      "START\0\0"
      "1\0a"s,
      "START\0/tmp\0"
      "2\0a"s,
      "START\0/tmp\0"
      "0"s,
      "START\0/tmp\0-1\0a"s,
      "START\0/tmp\0 1\0a"s,
      "START\0/tmp\0"
      "1x\0a"s,
      "START\0/tmp\0"
      "99999999999\0a"s,
      "START\0/tmp\0"
      "1\0a\0"s,
      "START\0/tmp\0"
      "1\0a"s +
          std::string(psi::kMaxMessageLength, 'x'),
  };
  for (const std::string& message : kMessages) {
    // Cut to 40 characters, since the last message is longer than the allowed maximum.
    SCOPED_TRACE(message.substr(0, 40));
    // The exact token is the one reply that means accepted, so a closed connection passes as well
    // as an answer of another kind.
    EXPECT_NE(psi::kAckToken, SendRaw(socket_path, message));
  }
  EXPECT_EQ(0, recorder.calls);

  // The instance still serves well-formed launches; the callback needs this
  // thread's loop, so the peer runs elsewhere.
  base::RunLoop run_loop;
  std::string reply;
  base::Thread sender("sender");
  ASSERT_TRUE(sender.Start());
  sender.task_runner()->PostTask(
      FROM_HERE, base::Bind(&SendRawAndReply, socket_path,
                            "START\0/tmp\0"
                            "1\0qv"s,
                            &reply, base::ThreadTaskRunnerHandle::Get(),
                            run_loop.QuitClosure()));
  base::ThreadTaskRunnerHandle::Get()->PostDelayedTask(
      FROM_HERE, run_loop.QuitClosure(), kTimeout * 2);
  run_loop.Run();
  sender.Stop();
  EXPECT_EQ(psi::kAckToken, reply);
  // The loop has run by now, so a callback queued by one of the bad messages would have raised
  // this above 1.
  ASSERT_EQ(1, recorder.calls);
  EXPECT_EQ(base::FilePath("/tmp"), recorder.cwd);
  first->Cleanup();
}

TEST_F(ProcessSingletonTest, PeerOfAnotherUserIsRefused) {
  // Changing to another user id needs root, so the test is skipped elsewhere.
  if (geteuid() != 0)
    GTEST_SKIP() << "needs root to act as another user";
  Recorder recorder;
  std::unique_ptr<ProcessSingleton> first = MakeInstance(data_dir_, &recorder);
  const std::string socket_path =
      data_dir_.Append(psi::kSocketFilename).value();
  // Open the way so that only the uid check stands between.
  ASSERT_EQ(0, chmod(temp_dir_.path().value().c_str(), 0755));
  ASSERT_EQ(0, chmod(data_dir_.value().c_str(), 0755));
  // Connecting to a socket file needs write permission on it, and the folders above must let other
  // users pass through.
  ASSERT_EQ(0, chmod(socket_path.c_str(), 0777));
  using std::string_literals::operator""s;
  const std::string message =
      "START\0/tmp\0"
      "1\0qv"s;

  // The child reports through its exit code: 2 if it couldn't change identity, 3 if it couldn't
  // connect, 4 if nothing happened for 5 seconds, 1 if it received bytes, and 0 if the connection
  // ended without any. The message is built before the fork, which spares the child from
  // allocating.
  pid_t child = fork();
  // The group is changed before the user, because after giving up root the process may no longer
  // change its group.
  if (child == 0) {
    // Only system calls here: the parent has threads.
    if (setgid(65534) != 0 || setuid(65534) != 0)
      _exit(2);
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    struct sockaddr_un addr = {};
    addr.sun_family = AF_UNIX;
    socket_path.copy(addr.sun_path, sizeof(addr.sun_path) - 1);
    if (connect(fd, reinterpret_cast<struct sockaddr*>(&addr), sizeof(addr)))
      _exit(3);
    send(fd, message.data(), message.size(), MSG_NOSIGNAL);
    shutdown(fd, SHUT_WR);
    struct pollfd pfd = {fd, POLLIN, 0};
    char buf[8];
    if (poll(&pfd, 1, 5000) != 1)
      _exit(4);
    _exit(read(fd, buf, sizeof(buf)) > 0 ? 1 : 0);
  }
  // Serve the loop meanwhile, so that a wrongly accepted message would reach
  // the callback.
  base::RunLoop run_loop;
  // No closure comes from the child, so the loop runs for a fixed half second before the test
  // waits for its exit.
  base::ThreadTaskRunnerHandle::Get()->PostDelayedTask(
      FROM_HERE, run_loop.QuitClosure(),
      base::TimeDelta::FromMilliseconds(500));
  run_loop.Run();
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  // Separates a normal exit from death by signal; the exit code means something only in the first
  // case.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status));
  EXPECT_EQ(0, recorder.calls);
  first->Cleanup();
}

TEST(ProcessSingletonMessageTest, RoundTrip) {
  // The second list has an empty argument, a blank, quotes and a two-byte UTF-8 character, which
  // must come back byte for byte.
  const std::vector<std::string> kArgvs[] = {
      {"qv"},
      {"/usr/bin/qv", "", "a b", "--x=\"y\"", "\xc3\xa9"},
  };
  for (const auto& argv : kArgvs) {
    std::string message;
    ASSERT_TRUE(
        psi::EncodeStartMessage(base::FilePath("/w d"), argv, &message));
    base::FilePath cwd;
    std::vector<std::string> parsed;
    std::string error;
    ASSERT_TRUE(psi::ParseStartMessage(message, &cwd, &parsed, &error))
        << error;
    EXPECT_EQ(base::FilePath("/w d"), cwd);
    EXPECT_EQ(argv, parsed);
  }
  std::string message = "unchanged";
  using std::string_literals::operator""s;
  // Three refusals: no arguments at all, an argument with a zero byte, which would read as a field
  // separator, and one that pushes the message over the maximum length. The output string must
  // keep its old text in each case.
  EXPECT_FALSE(psi::EncodeStartMessage(base::FilePath("/"), {}, &message));
  EXPECT_FALSE(
      psi::EncodeStartMessage(base::FilePath("/"), {"qv", "a\0b"s}, &message));
  EXPECT_FALSE(psi::EncodeStartMessage(
      base::FilePath("/"), {"qv", std::string(psi::kMaxMessageLength, 'x')},
      &message));
  EXPECT_EQ("unchanged", message);
}

TEST(ProcessSingletonLockTest, ParsesHostAndPid) {
  std::string host;
  pid_t pid = 0;
  // The split is at the last dash, because host names may contain dashes themselves.
  EXPECT_TRUE(psi::ParseLockContent("my-host-name-123", &host, &pid));
  EXPECT_EQ("my-host-name", host);
  EXPECT_EQ(123, pid);
  // In turn: empty text, no dash, no host, no pid, trailing letters, a sign, a pid of zero, and a
  // number too large for a 32-bit pid.
  for (const char* bad : {"", "123", "-123", "host-", "host-12a", "host-+5",
                          "host-0", "host-99999999999"}) {
    EXPECT_FALSE(psi::ParseLockContent(bad, &host, &pid)) << bad;
  }
  EXPECT_TRUE(psi::IsOwnerAlive(getpid()));
  // Together with the check on this process's own pid, this covers both answers that the
  // stale-lock decision rests on.
  EXPECT_FALSE(psi::IsOwnerAlive(DeadPid()));
}

}  // namespace

namespace {

// Doesn't use the fixture, which would create a data folder, and so brings its own loop and
// temporary folder.
TEST(ProcessSingletonMissingFolderTest, MissingDataFolderIsNotCreated) {
  base::MessageLoop loop;
  base::ScopedTempDir temp_dir;
  ASSERT_TRUE(temp_dir.CreateUniqueTempDir());
  // Two levels are missing. Checking the upper one afterwards proves that neither was created on
  // the way to the error.
  const base::FilePath missing = temp_dir.path().Append("not").Append("there");
  ProcessSingleton singleton(
      missing, base::Bind([](const base::CommandLine&, const base::FilePath&) {
        return true;
      }));
  EXPECT_EQ(ProcessSingleton::LOCK_ERROR,
            singleton.NotifyOtherProcessOrCreate());
  EXPECT_FALSE(base::PathExists(temp_dir.path().Append("not")));
}

}  // namespace
