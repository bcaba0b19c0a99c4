// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#ifndef CHROME_PROCESS_SINGLETON_PROCESS_SINGLETON_POSIX_UTIL_H_
#define CHROME_PROCESS_SINGLETON_PROCESS_SINGLETON_POSIX_UTIL_H_

#include <sys/types.h>

#include <string>

#include "base/files/file_path.h"
#include "base/time/time.h"

// File-system and socket helpers of the process singleton.
namespace process_singleton_internal {

extern const char kLockFilename[];
extern const char kSocketFilename[];
extern const char kCookieFilename[];

// This host's name ("localhost" when it has none).
std::string GetHostName();

// "<hostname>-<pid>", and back. The pid follows the last '-', since host
// names may hold hyphens.
std::string MakeLockContent(const std::string& hostname, pid_t pid);
bool ParseLockContent(const std::string& content,
                      std::string* hostname,
                      pid_t* pid);

// Whether |pid| is a running process of this program. A pid reused by some
// other program counts as dead.
bool IsOwnerAlive(pid_t pid);

// 32 hex digits from the kernel's random source; "" when it failed.
std::string GenerateCookie();

// Whether |path| fits in a Unix socket address.
bool FitsSocketAddress(const std::string& path);

// A listening, non-blocking socket bound at |path|; -1 with a logged reason.
int CreateListeningSocket(const std::string& path);

// Connects to the socket at |path|; -1 when nobody listens there. The
// listener must run as this user, else the connection is dropped and
// |*wrong_user| set.
int ConnectToSocket(const std::string& path, bool* wrong_user);

// The user id of the peer of a connected Unix socket; false when unknown.
bool GetPeerUid(int fd, uid_t* uid);

// Writes all of |data| before |deadline|.
bool WriteAll(int fd, const std::string& data, base::TimeTicks deadline);

// Reads until end of file, |max_length| bytes or |deadline|. False on an
// error or timeout.
bool ReadUntilClosed(int fd,
                     size_t max_length,
                     base::TimeTicks deadline,
                     std::string* data);

// readlink() into a string; false when |path| is not a link.
bool ReadLink(const base::FilePath& path, std::string* target);

// Removes a file or link; a missing one is fine.
bool UnlinkPath(const base::FilePath& path);

// Whether |path| is a folder owned by this user that nobody else may enter.
bool IsPrivateDirectory(const base::FilePath& path);

// Makes a fresh private folder for the socket under a short temporary
// folder; empty on failure.
base::FilePath CreateSocketDirectory();

}  // namespace process_singleton_internal

#endif  // CHROME_PROCESS_SINGLETON_PROCESS_SINGLETON_POSIX_UTIL_H_
