// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#ifndef CHROME_PROCESS_SINGLETON_PROCESS_SINGLETON_H_
#define CHROME_PROCESS_SINGLETON_PROCESS_SINGLETON_H_

#include <memory>
#include <string>

#include "base/callback.h"
#include "base/command_line.h"
#include "base/files/file_path.h"
#include "base/memory/ref_counted.h"
#include "base/time/time.h"

namespace base {
class Thread;
}

// Makes one process the single instance for a data folder and hands later
// launches over to it.
//
// The instance holds three entries in the data folder:
//   SingletonLock    symbolic link to "<hostname>-<pid>" of the owner
//   SingletonSocket  the Unix socket it listens on, or, when the data folder
//                    path is too long for a socket address, a link to the
//                    socket in a private (0700) temporary folder
//   SingletonCookie  only with the linked socket: a link to a random cookie
//                    that the temporary folder holds as well, so that a
//                    link left over from a dead instance is never trusted
//
// A later launch connects, checks that the listener runs as the same user,
// sends "START\0<cwd>\0<argc>\0<arg0>\0<arg1>..." and waits for "ACK". The
// instance accepts only peers of its own user, reads one bounded message on
// a listening thread of its own, and runs the notification callback on the
// thread that called Create(); "ACK" is sent when the callback accepted,
// "NACK" when it refused.
//
// A lock whose owner is dead (its pid on this host no longer runs this
// program) is stale: it is removed and this process takes over. A lock held
// by a live process that does not answer within the timeout, or one taken on
// another host, means the folder is in use (PROFILE_IN_USE); nothing is ever
// killed.
class ProcessSingleton {
 public:
  enum NotifyResult {
    PROCESS_NONE = 0,      // No instance answered; this process is it.
    PROCESS_NOTIFIED = 1,  // The running instance took the command line.
    PROFILE_IN_USE = 2,    // Another process holds the folder and refused,
                           // did not answer, or lives on another host.
    LOCK_ERROR = 3,        // The lock or the socket could not be set up.
  };

  // Runs in the instance, on the thread that called Create(), with the
  // command line and current folder of a later launch. Returns whether the
  // hand-over was accepted; a refused launch goes on as its own instance.
  using NotificationCallback =
      base::Callback<bool(const base::CommandLine& command_line,
                          const base::FilePath& current_directory)>;

  // How long a later launch keeps trying, by default.
  static constexpr int kRetryAttempts = 20;
  static constexpr int kTimeoutInSeconds = 20;

  ProcessSingleton(const base::FilePath& user_data_dir,
                   const NotificationCallback& notification_callback);
  ~ProcessSingleton();  // Stops listening; leaves the entries (see Cleanup).
  ProcessSingleton(const ProcessSingleton&) = delete;
  ProcessSingleton& operator=(const ProcessSingleton&) = delete;

  // Hands this process's command line to a running instance, or else makes
  // this process the instance. PROCESS_NONE means this process now owns the
  // folder and must call Cleanup() when it ends.
  NotifyResult NotifyOtherProcessOrCreate();
  NotifyResult NotifyOtherProcessWithTimeoutOrCreate(
      const base::CommandLine& command_line,
      int retry_attempts,
      const base::TimeDelta& timeout);

  // Only tries the hand-over. PROCESS_NONE: nobody owns the folder (a stale
  // lock has been removed).
  NotifyResult NotifyOtherProcess();
  NotifyResult NotifyOtherProcessWithTimeout(
      const base::CommandLine& command_line,
      int retry_attempts,
      const base::TimeDelta& timeout);

  // Takes the lock and starts listening. Must be called on a thread with a
  // task runner (it runs the callback). False when the lock is taken or the
  // set-up failed (then nothing is left behind).
  bool Create();

  // Stops listening and removes the entries this process created. The lock
  // is removed only while it still names this process.
  void Cleanup();

  const base::FilePath& user_data_dir() const { return user_data_dir_; }

 private:
  class LinuxWatcher;

  // The text a lock of this process points to.
  std::string LockContent() const;
  // Removes the data folder's entries of a dead instance, provided the lock
  // still reads |stale_lock|.
  void RemoveStaleEntries(const std::string& stale_lock);
  // Stops the listening thread and closes its sockets.
  void StopListening();

  const base::FilePath user_data_dir_;
  const NotificationCallback notification_callback_;
  const base::FilePath lock_path_;
  const base::FilePath socket_path_;
  const base::FilePath cookie_path_;

  // Set by Create() when it failed for another reason than a taken lock.
  bool lock_error_ = false;
  // Whether Create() succeeded and Cleanup() has not run.
  bool created_ = false;
  // The private folder of a linked socket; empty otherwise.
  base::FilePath socket_dir_;

  std::unique_ptr<base::Thread> listen_thread_;
  scoped_refptr<LinuxWatcher> watcher_;
};

#endif  // CHROME_PROCESS_SINGLETON_PROCESS_SINGLETON_H_
