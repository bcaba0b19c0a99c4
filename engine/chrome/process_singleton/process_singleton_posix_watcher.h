// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#ifndef CHROME_PROCESS_SINGLETON_PROCESS_SINGLETON_POSIX_WATCHER_H_
#define CHROME_PROCESS_SINGLETON_PROCESS_SINGLETON_POSIX_WATCHER_H_

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/files/file_path.h"
#include "base/memory/ref_counted.h"
#include "base/message_loop/message_loop.h"
#include "base/task/single_thread_task_runner.h"
#include "chrome/process_singleton/process_singleton.h"

// Accepts hand-over connections on the listening thread and passes each
// message to the callback on the instance's main thread. Everything that
// touches sockets runs on the listening thread; only HandleMessage and
// DisableCallback run on the main thread.
class ProcessSingleton::LinuxWatcher
    : public base::MessageLoopForIO::Watcher,
      public base::RefCountedThreadSafe<ProcessSingleton::LinuxWatcher> {
 public:
  // A connection is dropped when its message is not complete by then.
  static constexpr int kReadTimeoutSeconds = 10;
  // Connections beyond this many in flight are closed at once.
  static constexpr size_t kMaxPendingReaders = 32;

  LinuxWatcher(const NotificationCallback& callback,
               const scoped_refptr<base::SingleThreadTaskRunner>& ui_runner,
               const scoped_refptr<base::SingleThreadTaskRunner>& io_runner);
  LinuxWatcher(const LinuxWatcher&) = delete;
  LinuxWatcher& operator=(const LinuxWatcher&) = delete;

  // Listening thread. Takes |listen_fd| and watches it for connections.
  void StartListening(int listen_fd);
  // Listening thread. Closes the listening socket and every connection.
  void StopListening();

  // Main thread. Messages that arrive later are refused.
  void DisableCallback();

  // base::MessageLoopForIO::Watcher, for the listening socket.
  void OnFileCanReadWithoutBlocking(int fd) override;
  void OnFileCanWriteWithoutBlocking(int fd) override;

 private:
  friend class base::RefCountedThreadSafe<LinuxWatcher>;
  class SocketReader;

  ~LinuxWatcher() override;

  // Listening thread: a reader got its whole message (or failed).
  void OnReaderDone(int id, bool complete, const std::string& message);
  void OnReaderTimeout(int id);
  // Listening thread: answers a parsed message and closes its connection.
  void FinishReader(int id, bool accepted);
  void CloseReader(int id);

  // Main thread: runs the callback, then posts the answer back.
  void HandleMessage(int id,
                     const base::FilePath& current_directory,
                     const std::vector<std::string>& argv);

  const NotificationCallback callback_;
  const scoped_refptr<base::SingleThreadTaskRunner> ui_runner_;
  const scoped_refptr<base::SingleThreadTaskRunner> io_runner_;
  bool callback_enabled_ = true;  // Main thread only.

  // Listening thread only.
  int listen_fd_ = -1;
  std::unique_ptr<base::MessageLoopForIO::FileDescriptorWatcher>
      listen_watcher_;
  std::map<int, std::unique_ptr<SocketReader>> readers_;
  int next_reader_id_ = 1;
};

#endif  // CHROME_PROCESS_SINGLETON_PROCESS_SINGLETON_POSIX_WATCHER_H_
