// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#include <errno.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "base/bind.h"
#include "base/files/file_util.h"
#include "base/location.h"
#include "base/logging.h"
#include "base/task/thread_task_runner_handle.h"
#include "base/threading/platform_thread.h"
#include "base/threading/thread.h"
#include "chrome/process_singleton/process_singleton.h"
#include "chrome/process_singleton/process_singleton_posix_message.h"
#include "chrome/process_singleton/process_singleton_posix_util.h"
#include "chrome/process_singleton/process_singleton_posix_watcher.h"

namespace psi = process_singleton_internal;

namespace {

// Reads the cookie links of a linked socket and connects to the socket they
// vouch for. -1 when the links do not match (a leftover of another
// instance), the socket folder is not private, or nobody listens.
int ConnectToInstance(const base::FilePath& socket_path,
                      const base::FilePath& cookie_path,
                      bool* wrong_user) {
  *wrong_user = false;
  std::string target;
  // Create() puts a link here only when the direct path does not fit a socket address. With no
  // link, the socket itself is expected at this path, and there is no cookie to compare.
  if (!psi::ReadLink(socket_path, &target))
    return psi::ConnectToSocket(socket_path.value(), wrong_user);

  base::FilePath target_path(target);
  base::FilePath socket_dir = target_path.DirName();
  // The link may be left over from another instance, so the owner and mode of the target's folder
  // are checked before the cookie inside it is read.
  if (!target_path.IsAbsolute() || !psi::IsPrivateDirectory(socket_dir)) {
    LOG(WARNING) << "Ignoring a singleton socket outside a private folder: "
                 << target;
    return -1;
  }
  std::string cookie;
  std::string remote_cookie;
  // Create() writes the same cookie beside the link and in the socket folder. Unless both are
  // readable, non-empty and equal, the caller gets -1, just as if nobody listened.
  if (!psi::ReadLink(cookie_path, &cookie) ||
      !psi::ReadLink(socket_dir.Append(psi::kCookieFilename), &remote_cookie) ||
      cookie.empty() || cookie != remote_cookie) {
    return -1;
  }
  return psi::ConnectToSocket(target, wrong_user);
}

}  // namespace

// Only derives the paths of the three entries; nothing on disk is touched until Create() or
// NotifyOtherProcessWithTimeout() runs.
ProcessSingleton::ProcessSingleton(
    const base::FilePath& user_data_dir,
    const NotificationCallback& notification_callback)
    : user_data_dir_(user_data_dir),
      notification_callback_(notification_callback),
      lock_path_(user_data_dir.Append(psi::kLockFilename)),
      socket_path_(user_data_dir.Append(psi::kSocketFilename)),
      cookie_path_(user_data_dir.Append(psi::kCookieFilename)) {}

// Stops serving but removes nothing from disk; the lock and socket entries go away only through
// Cleanup().
ProcessSingleton::~ProcessSingleton() {
  StopListening();
}

// Create() writes this text and Cleanup() compares against it, so both must build it the same way.
// Pid 4242 on host "my-pc" gives "my-pc-4242".
std::string ProcessSingleton::LockContent() const {
  return psi::MakeLockContent(psi::GetHostName(), getpid());
}

// Finds the owner through the lock, connects to its socket with retries, sends this command line
// and maps the outcome. An ACK gives PROCESS_NOTIFIED, a missing, unreadable or dead owner gives
// PROCESS_NONE, and the rest is PROFILE_IN_USE. The lock is not taken here: after PROCESS_NONE
// that is still up to Create().
ProcessSingleton::NotifyResult ProcessSingleton::NotifyOtherProcessWithTimeout(
    const base::CommandLine& command_line,
    int retry_attempts,
    const base::TimeDelta& timeout) {
  if (created_)
    return PROCESS_NONE;  // This object is the instance.
  // With 0 the loop below would not try to connect even once, and a healthy owner would be
  // reported as not answering.
  if (retry_attempts < 1)
    retry_attempts = 1;

  std::string lock;
  if (!psi::ReadLink(lock_path_, &lock))
    return PROCESS_NONE;  // Nobody holds the folder.
  std::string hostname;
  pid_t pid = 0;
  if (!psi::ParseLockContent(lock, &hostname, &pid)) {
    LOG(WARNING) << "Removing an unreadable singleton lock " << lock_path_;
    RemoveStaleEntries(lock);
    return PROCESS_NONE;
  }
  // A pid means something only on the host that wrote it, so IsOwnerAlive() may be asked only when
  // the names match.
  const bool same_host = hostname == psi::GetHostName();

  int fd = -1;
  // Pauses lie between attempts, not after the last one: a timeout of 20 s with 5 attempts gives 4
  // pauses of 4 s, so 16 s at most are slept here. The exchange after the loop then gets the full
  // timeout anew.
  for (int attempt = 0; attempt < retry_attempts; ++attempt) {
    bool wrong_user = false;
    fd = ConnectToInstance(socket_path_, cookie_path_, &wrong_user);
    if (fd >= 0)
      break;
    if (wrong_user)
      return PROFILE_IN_USE;
    if (!same_host) {
      LOG(ERROR) << "The data folder " << user_data_dir_
                 << " is in use by process " << pid << " on host " << hostname;
      return PROFILE_IN_USE;
    }
    // Checked after each failed attempt, so an owner that dies while this launch waits is noticed
    // before the retries run out.
    if (!psi::IsOwnerAlive(pid)) {
      LOG(INFO) << "Taking over the data folder of dead process " << pid;
      RemoveStaleEntries(lock);
      return PROCESS_NONE;
    }
    // The owner may still be starting up (lock taken, not yet listening).
    if (attempt + 1 < retry_attempts)
      base::PlatformThread::Sleep(timeout / retry_attempts);
  }
  if (fd < 0) {
    LOG(WARNING) << "Process " << pid << " holds the data folder "
                 << user_data_dir_ << " but does not answer";
    return PROFILE_IN_USE;
  }

  base::FilePath cwd;
  std::string message;
  // Fails, for example, when the folder or an argument holds a NUL or the message would be too
  // long. Nothing has been sent by then.
  if (!base::GetCurrentDirectory(&cwd) ||
      !psi::EncodeStartMessage(cwd, command_line.argv(), &message)) {
    LOG(ERROR) << "Cannot describe this launch to the running instance";
    close(fd);
    return PROFILE_IN_USE;
  }
  // One deadline covers both sending the message and waiting for the answer.
  base::TimeTicks deadline = base::TimeTicks::Now() + timeout;
  std::string reply;
  // The shutdown() marks the end of the message: the listener parses only at end of file, so
  // without it both sides would wait for their timeouts. The limit of 16 bytes leaves room for
  // either reply token.
  bool answered = psi::WriteAll(fd, message, deadline) &&
                  shutdown(fd, SHUT_WR) == 0 &&
                  psi::ReadUntilClosed(fd, 16, deadline, &reply);
  close(fd);
  // Judged before |answered|, because ReadUntilClosed() keeps what it has read even when it fails:
  // a complete "ACK" counts although the end of file came too late.
  if (reply == psi::kAckToken)
    return PROCESS_NOTIFIED;
  if (!answered) {
    LOG(WARNING) << "Process " << pid << " did not take this launch in time";
  } else {
    LOG(INFO) << "Process " << pid << " refused this launch; running as a "
              << "further instance";
  }
  return PROFILE_IN_USE;
}

// Takes the lock, clears old socket entries, binds the socket and starts the thread that serves
// it, in that order. False with |lock_error_| unset means another process holds the lock; false
// with it set means the attempt itself failed.
bool ProcessSingleton::Create() {
  lock_error_ = false;
  if (created_)
    return true;
  // Hand-over messages are posted back to this thread, so its task runner is required before
  // anything on disk changes.
  if (!base::ThreadTaskRunnerHandle::IsSet()) {
    LOG(ERROR) << "ProcessSingleton::Create needs a thread with a task runner";
    lock_error_ = true;
    return false;
  }
  // The data folder is its owner's to make; a folder that is missing (a
  // "data-path" given as written) has no single instance.
  if (!base::DirectoryExists(user_data_dir_)) {
    LOG(WARNING) << "No data folder " << user_data_dir_
                 << ": running without a single instance";
    lock_error_ = true;
    return false;
  }

  // The lock comes first: only its holder may touch the socket entries.
  const std::string lock = LockContent();
  // symlink() creates the name and its text in one step and fails with EEXIST when the name is
  // taken. Of several launches racing here one wins, and no reader can see a lock without its
  // content.
  if (symlink(lock.c_str(), lock_path_.value().c_str()) != 0) {
    if (errno != EEXIST) {
      PLOG(ERROR) << "Cannot take the singleton lock " << lock_path_;
      lock_error_ = true;
      return false;
    }
    std::string existing;
    if (!psi::ReadLink(lock_path_, &existing)) {
      LOG(ERROR) << lock_path_ << " exists and is not a singleton lock";
      lock_error_ = true;
    }
    return false;
  }

  // Whatever socket entries are left belong to a dead instance.
  psi::UnlinkPath(socket_path_);
  psi::UnlinkPath(cookie_path_);

  bool ok = true;
  base::FilePath target = socket_path_;
  // A path too long for a socket address gets its socket in a short temporary folder instead.
  // |socket_path_| becomes a link to it, with the same cookie at both ends for ConnectToInstance()
  // to compare.
  if (!psi::FitsSocketAddress(socket_path_.value())) {
    socket_dir_ = psi::CreateSocketDirectory();
    std::string cookie = psi::GenerateCookie();
    target = socket_dir_.Append(psi::kSocketFilename);
    // The chain stops at the first failure, so no link is made when the folder or the cookie is
    // missing.
    ok = !socket_dir_.empty() && !cookie.empty() &&
         symlink(target.value().c_str(), socket_path_.value().c_str()) == 0 &&
         symlink(cookie.c_str(), cookie_path_.value().c_str()) == 0 &&
         symlink(cookie.c_str(),
                 socket_dir_.Append(psi::kCookieFilename).value().c_str()) == 0;
    if (!ok)
      PLOG(ERROR) << "Cannot link the singleton socket";
  }

  // The links already exist at this point. A launch that follows them before the socket listens
  // fails to connect, sees a live owner and retries.
  int fd = ok ? psi::CreateListeningSocket(target.value()) : -1;
  if (fd >= 0) {
    listen_thread_.reset(new base::Thread("ProcessSingleton"));
    // The watcher uses base::MessageLoopForIO::current() on this thread, which needs a loop of
    // TYPE_IO.
    if (!listen_thread_->StartWithOptions(
            base::Thread::Options(base::MessageLoop::TYPE_IO, 0))) {
      LOG(ERROR) << "Cannot start the singleton's listening thread";
      listen_thread_.reset();
      close(fd);
      fd = -1;
    }
  }
  if (fd < 0) {
    // Leave nothing behind, least of all a lock that nobody serves.
    created_ = true;
    // Cleanup() returns early unless |created_| is set, hence the assignment above. It resets the
    // flag, so the object ends up as not created.
    Cleanup();
    lock_error_ = true;
    return false;
  }

  watcher_ = new LinuxWatcher(notification_callback_,
                              base::ThreadTaskRunnerHandle::Get(),
                              listen_thread_->task_runner());
  // From here on the watcher owns |fd| and closes it, in its StopListening() or its destructor.
  listen_thread_->task_runner()->PostTask(
      FROM_HERE, base::Bind(&LinuxWatcher::StartListening, watcher_, fd));
  created_ = true;
  return true;
}

// Stops serving first and removes the lock last: while the lock exists, no other launch gets past
// symlink() in Create(), so none can lose its new socket entries to this cleanup. A second call
// finds |created_| false and removes nothing.
void ProcessSingleton::Cleanup() {
  StopListening();
  if (!created_)
    return;
  created_ = false;
  psi::UnlinkPath(socket_path_);
  psi::UnlinkPath(cookie_path_);
  if (!socket_dir_.empty()) {
    base::DeleteFile(socket_dir_, true);
    socket_dir_.clear();
  }
  std::string lock;
  // The lock is removed only if it still names this process.
  if (psi::ReadLink(lock_path_, &lock) && lock == LockContent())
    psi::UnlinkPath(lock_path_);
}

// Removes what a dead owner left, but only while the lock still reads |stale_lock|, the text the
// caller judged. As in Cleanup(), the lock goes last.
void ProcessSingleton::RemoveStaleEntries(const std::string& stale_lock) {
  std::string lock;
  // Read again: a launch that took over meanwhile keeps its entries.
  if (psi::ReadLink(lock_path_, &lock) && lock == stale_lock) {
    std::string socket_target;
    if (psi::ReadLink(socket_path_, &socket_target)) {
      base::FilePath dir = base::FilePath(socket_target).DirName();
      // The dead instance's private socket folder, if it is still there.
      if (psi::IsPrivateDirectory(dir)) {
        psi::UnlinkPath(dir.Append(psi::kSocketFilename));
        psi::UnlinkPath(dir.Append(psi::kCookieFilename));
        // rmdir() removes only an empty folder, so one that holds anything else stays.
        rmdir(dir.value().c_str());
      }
    }
    psi::UnlinkPath(socket_path_);
    psi::UnlinkPath(cookie_path_);
    psi::UnlinkPath(lock_path_);
  }
}

// Shared by Cleanup() and the destructor; without a watcher or thread it does nothing. It must run
// on the thread that called Create(), which DisableCallback() checks. Disabling comes first, so
// that a HandleMessage() still queued on this thread refuses its launch instead of running the
// callback.
void ProcessSingleton::StopListening() {
  if (watcher_) {
    watcher_->DisableCallback();
    listen_thread_->task_runner()->PostTask(
        FROM_HERE, base::Bind(&LinuxWatcher::StopListening, watcher_));
  }
  if (listen_thread_)
    listen_thread_->Stop();  // Runs the stop above first.
  listen_thread_.reset();
  // Tasks still queued on this thread hold their own references, so the watcher may live on after
  // this.
  watcher_ = nullptr;
}
