// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#include "chrome/process_singleton/process_singleton_posix_util.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "base/files/file_util.h"
#include "base/logging.h"
#include "base/strings/string_number_conversions.h"

namespace process_singleton_internal {

// The lock is a link whose text names the owner. The socket entry is the socket itself or, when
// its path is too long, a link into a private folder; the cookie exists only in that second case.
// The socket and cookie names are used again inside the private folder.
const char kLockFilename[] = "SingletonLock";
const char kSocketFilename[] = "SingletonSocket";
const char kCookieFilename[] = "SingletonCookie";

namespace {

const char kLockDelimiter = '-';
const char kDeletedSuffix[] = " (deleted)";

// readlink() adds no NUL and cuts a long target without an error, so a result that fills the
// buffer is treated as a failure.
bool ReadLinkString(const std::string& path, std::string* target) {
  char buf[PATH_MAX];
  ssize_t len = readlink(path.c_str(), buf, sizeof(buf));
  if (len <= 0 || static_cast<size_t>(len) >= sizeof(buf))
    return false;
  target->assign(buf, static_cast<size_t>(len));
  return true;
}

// /proc/<pid>/exe without the mark the kernel adds once the file is replaced
// (an update of the program keeps the old instance the owner).
bool ReadExecutable(const std::string& proc_dir, std::string* exe) {
  if (!ReadLinkString(proc_dir + "/exe", exe))
    return false;
  const size_t suffix_length = sizeof(kDeletedSuffix) - 1;
  // "/opt/qv/qv (deleted)" becomes "/opt/qv/qv", which lets an instance started before an update
  // still match the new program.
  if (exe->size() > suffix_length &&
      exe->compare(exe->size() - suffix_length, suffix_length,
                   kDeletedSuffix) == 0) {
    exe->resize(exe->size() - suffix_length);
  }
  return true;
}

// Milliseconds left until |deadline|, at least 0.
int RemainingMs(base::TimeTicks deadline) {
  // Rounded up, so that 0.4 ms left still waits 1 ms instead of giving up early. A deadline in the
  // past gives 0, which makes poll() look once without blocking, and the upper bound keeps the
  // cast within int.
  int64_t ms = (deadline - base::TimeTicks::Now()).InMillisecondsRoundedUp();
  return static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(ms, INT_MAX)));
}

// The timeout is worked out anew after each signal, so interruptions cannot stretch the deadline.
// An error or hang-up on |fd| also returns true; the caller's next send() or read() reports it.
bool WaitFor(int fd, short events, base::TimeTicks deadline) {
  while (true) {
    int timeout = RemainingMs(deadline);
    struct pollfd pfd = {fd, events, 0};
    int rv = poll(&pfd, 1, timeout);
    if (rv > 0)
      return true;
    if (rv == 0)
      return false;
    if (errno != EINTR)
      return false;
  }
}

bool FillAddress(const std::string& path, struct sockaddr_un* addr) {
  if (!FitsSocketAddress(path))
    return false;
  // Zeroing supplies the NUL after the path, for which FitsSocketAddress() has made sure there is
  // room.
  memset(addr, 0, sizeof(*addr));
  addr->sun_family = AF_UNIX;
  memcpy(addr->sun_path, path.data(), path.size());
  return true;
}

}  // namespace

std::string GetHostName() {
  // One byte more than gethostname() is told about, and zeroed, so a name cut to length still ends
  // in a NUL.
  char buf[HOST_NAME_MAX + 1] = {0};
  if (gethostname(buf, sizeof(buf) - 1) != 0 || buf[0] == '\0')
    return "localhost";
  return buf;
}

std::string MakeLockContent(const std::string& hostname, pid_t pid) {
  return hostname + kLockDelimiter + base::IntToString(pid);
}

// Splits at the last '-': "my-pc-4242" gives "my-pc" and 4242. An empty host or pid, a non-digit,
// zero or a number too large for int returns false, with both outputs untouched.
bool ParseLockContent(const std::string& content,
                      std::string* hostname,
                      pid_t* pid) {
  size_t pos = content.rfind(kLockDelimiter);
  if (pos == std::string::npos || pos == 0 || pos + 1 == content.size())
    return false;
  std::string digits = content.substr(pos + 1);
  int value = 0;
  if (digits.find_first_not_of("0123456789") != std::string::npos ||
      !base::StringToInt(digits, &value) || value <= 0) {
    return false;
  }
  hostname->assign(content, 0, pos);
  *pid = static_cast<pid_t>(value);
  return true;
}

bool IsOwnerAlive(pid_t pid) {
  if (pid <= 0)
    return false;
  // Signal 0 delivers nothing and only tests for the process. EPERM means it exists under another
  // user, so the check goes on.
  if (kill(pid, 0) != 0 && errno != EPERM)
    return false;
  std::string proc_dir = "/proc/" + base::IntToString(pid);
  std::string theirs;
  // The return below relies on the errno that readlink() left; a call placed in between could
  // overwrite it.
  if (!ReadExecutable(proc_dir, &theirs)) {
    // A zombie has no executable any more; a process we may not inspect
    // belongs to someone else and is left alone as alive.
    return errno != ENOENT;
  }
  std::string ours;
  // Without our own path there is nothing to compare, and counting the owner as alive keeps its
  // lock in place.
  if (!ReadExecutable("/proc/self", &ours))
    return true;
  // The same pid running another executable means the number was reused after the owner died.
  return theirs == ours;
}

std::string GenerateCookie() {
  unsigned char bytes[16];
  size_t filled = 0;
  // getrandom() may be interrupted or return fewer bytes than asked, so the loop goes on until all
  // 16 are filled.
  while (filled < sizeof(bytes)) {
    ssize_t rv = getrandom(bytes + filled, sizeof(bytes) - filled, 0);
    if (rv < 0) {
      if (errno == EINTR)
        continue;
      PLOG(ERROR) << "getrandom";
      return std::string();
    }
    filled += static_cast<size_t>(rv);
  }
  static const char kHex[] = "0123456789abcdef";
  std::string cookie;
  for (unsigned char byte : bytes) {
    // High half first: the byte 0xa7 becomes "a7", and 16 bytes become 32 digits.
    cookie.push_back(kHex[byte >> 4]);
    cookie.push_back(kHex[byte & 0xf]);
  }
  return cookie;
}

// Linux has 108 bytes for the path, so 107 characters fit and 108 do not.
bool FitsSocketAddress(const std::string& path) {
  struct sockaddr_un addr;
  // Room for the terminating NUL; an empty path would mean the abstract
  // namespace, which any local user can reach.
  return !path.empty() && path[0] == '/' && path.size() < sizeof(addr.sun_path);
}

int CreateListeningSocket(const std::string& path) {
  struct sockaddr_un addr;
  if (!FillAddress(path, &addr)) {
    LOG(ERROR) << "Socket path too long: " << path;
    return -1;
  }
  // Non-blocking, so that the watcher's accept loop ends with EAGAIN instead of hanging.
  // Close-on-exec keeps programs started later from holding the socket open.
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    PLOG(ERROR) << "socket";
    return -1;
  }
  // bind() creates the socket file and fails when the name exists, which is why Create() removes
  // old entries first.
  if (bind(fd, reinterpret_cast<struct sockaddr*>(&addr), sizeof(addr)) != 0) {
    PLOG(ERROR) << "Failed to bind " << path;
    close(fd);
    return -1;
  }
  // Only this user may connect; the uid is checked on accept as well.
  if (chmod(path.c_str(), 0600) != 0)
    PLOG(WARNING) << "chmod " << path;
  // Called after chmod(): until listen() runs connections are refused, so none gets in before the
  // mode is set. Past bind() the file exists, so the failure path must unlink it too.
  if (listen(fd, 16) != 0) {
    PLOG(ERROR) << "listen";
    close(fd);
    unlink(path.c_str());
    return -1;
  }
  return fd;
}

int ConnectToSocket(const std::string& path, bool* wrong_user) {
  *wrong_user = false;
  struct sockaddr_un addr;
  if (!FillAddress(path, &addr))
    return -1;
  // Non-blocking, so connect() fails at once when the listener's queue is full. The caller then
  // gets -1, the same as when nobody listens, and may retry.
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    PLOG(ERROR) << "socket";
    return -1;
  }
  int rv;
  do {
    rv = connect(fd, reinterpret_cast<struct sockaddr*>(&addr), sizeof(addr));
  } while (rv != 0 && errno == EINTR);
  if (rv != 0) {
    close(fd);
    return -1;
  }
  uid_t peer = 0;
  // A uid that cannot be read counts as a foreign one.
  if (!GetPeerUid(fd, &peer) || peer != geteuid()) {
    LOG(ERROR) << "The singleton socket " << path
               << " is served by another user; not using it";
    *wrong_user = true;
    close(fd);
    return -1;
  }
  return fd;
}

bool GetPeerUid(int fd, uid_t* uid) {
  struct ucred cred;
  socklen_t len = sizeof(cred);
  // The kernel supplies these credentials; the peer does not send them as data.
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 ||
      len != sizeof(cred)) {
    return false;
  }
  *uid = cred.uid;
  return true;
}

// Sends as much as the socket takes and waits only when it is full, so the deadline matters only
// while waiting. False may leave part of |data| sent.
bool WriteAll(int fd, const std::string& data, base::TimeTicks deadline) {
  size_t written = 0;
  while (written < data.size()) {
    // MSG_NOSIGNAL turns a closed peer into an EPIPE error; otherwise SIGPIPE would by default end
    // the process.
    ssize_t rv =
        send(fd, data.data() + written, data.size() - written, MSG_NOSIGNAL);
    if (rv > 0) {
      written += static_cast<size_t>(rv);
      continue;
    }
    if (rv < 0 && errno == EINTR)
      continue;
    if (rv < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitFor(fd, POLLOUT, deadline))
        return false;
      continue;
    }
    return false;
  }
  return true;
}

// True means end of file or |max_length| bytes, and the result does not say which. On false,
// |data| keeps what had arrived.
bool ReadUntilClosed(int fd,
                     size_t max_length,
                     base::TimeTicks deadline,
                     std::string* data) {
  data->clear();
  char buf[256];
  while (data->size() < max_length) {
    // The smaller bound keeps |data| from growing past |max_length|: with a limit of 16 and 3
    // bytes read, at most 13 more are asked for.
    ssize_t rv =
        read(fd, buf, std::min(sizeof(buf), max_length - data->size()));
    if (rv > 0) {
      data->append(buf, static_cast<size_t>(rv));
      continue;
    }
    if (rv == 0)
      return true;
    if (errno == EINTR)
      continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (!WaitFor(fd, POLLIN, deadline))
        return false;
      continue;
    }
    return false;
  }
  return true;
}

bool ReadLink(const base::FilePath& path, std::string* target) {
  return ReadLinkString(path.value(), target);
}

bool UnlinkPath(const base::FilePath& path) {
  if (unlink(path.value().c_str()) == 0 || errno == ENOENT)
    return true;
  PLOG(ERROR) << "Failed to remove " << path.value();
  return false;
}

// lstat() does not follow a link, so a link to a private folder fails the test. Any bit for group
// or others fails it too: 0700 passes, while 0710 leaves 0010 after the mask.
bool IsPrivateDirectory(const base::FilePath& path) {
  struct stat st;
  return lstat(path.value().c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
         st.st_uid == geteuid() && (st.st_mode & 0077) == 0;
}

base::FilePath CreateSocketDirectory() {
  static const char kPattern[] = "qv-singleton-XXXXXX";
  std::vector<base::FilePath> bases;
  base::FilePath temp;
  if (base::GetTempDir(&temp))
    bases.push_back(temp);
  bases.push_back(base::FilePath("/tmp"));
  for (const base::FilePath& dir : bases) {
    base::FilePath pattern = dir.Append(kPattern);
    // mkdtemp() replaces the X's one for one, so the length tested here is that of the final path.
    if (!FitsSocketAddress(pattern.Append(kSocketFilename).value()))
      continue;
    std::string buf = pattern.value();
    // mkdtemp() writes the chosen name into the buffer, hence the writable copy.
    if (!mkdtemp(&buf[0])) {
      PLOG(WARNING) << "mkdtemp in " << dir.value();
      continue;
    }
    base::FilePath made(buf);
    // mkdtemp makes it 0700; make sure nothing (a umask, a link) differs.
    if (!IsPrivateDirectory(made)) {
      LOG(ERROR) << "Socket folder " << made.value() << " is not private";
      rmdir(buf.c_str());
      continue;
    }
    return made;
  }
  LOG(ERROR) << "No temporary folder for the singleton socket";
  return base::FilePath();
}

}  // namespace process_singleton_internal
