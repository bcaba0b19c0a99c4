// Copyright (c) The qv authors.

#include "base/logging.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <mutex>

#include "base/command_line.h"
#include "base/strings/utf_string_conversions.h"

namespace logging {

namespace {

// Builds each log line in the stream of a LogMessage and sends it out from the destructor, first
// to an optional handler and then, under one mutex, to stderr and the log file as configured. The
// output settings live in a single LogState created on first use, so logging works before
// InitLogging() with the defaults. InitLogging() replaces the destinations and opens the file. A
// fatal message aborts the process once it has been delivered.
const char* const kSeverityNames[] = {"INFO", "WARNING", "ERROR", "FATAL"};

// Guarded by LogState::lock. The levels and the handler, read on every LOG(),
// are atomics instead.
struct LogState {
  std::mutex lock;
  uint32_t destination = LOG_DEFAULT;
  std::string file_name;
  LogLockingState lock_log = LOCK_LOG_FILE;
  // Negative while no file is open; OpenLogFileLocked() relies on that to open it on demand.
  int fd = -1;
  bool log_process_id = false;
  bool log_thread_id = false;
  bool log_timestamp = true;
  bool log_tickcount = false;
};

LogState& State() {
  // Leaked so that logging from static destructors still works.
  static LogState* state = new LogState;
  return *state;
}

std::atomic<int> g_min_log_level{0};
// At -1 this never exceeds the default minimum level's contribution of 0 in GetVlogVerbosity(), so
// VLOG(1) is off until one of the two levels is changed.
std::atomic<int> g_vlog_level{-1};
std::atomic<LogMessageHandlerFunction> g_handler{nullptr};

std::string DefaultLogFileName() {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  if (n <= 0)
    return "debug.log";
  // readlink() does not terminate the buffer, so the string is built from the returned length.
  std::string exe(buf, n);
  size_t slash = exe.rfind('/');
  if (slash == std::string::npos)
    return "debug.log";
  // The slash is kept: "/opt/app/run" gives "/opt/app/debug.log".
  return exe.substr(0, slash + 1) + "debug.log";
}

// Called with the lock held.
bool OpenLogFileLocked(LogState& state) {
  if (state.fd >= 0)
    return true;
  if (state.file_name.empty())
    state.file_name = DefaultLogFileName();
  // O_APPEND puts each write at the current end of the file, which matters when several processes
  // share it. O_CLOEXEC keeps the descriptor out of programs started with exec.
  state.fd = open(state.file_name.c_str(),
                  O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  return state.fd >= 0;
}

void CloseLogFileLocked(LogState& state) {
  if (state.fd >= 0)
    close(state.fd);
  state.fd = -1;
}

// write() may accept only part of the text, so the loop advances by what was taken. An interrupted
// call is retried; another error drops the rest silently.
void WriteAll(int fd, const std::string& text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
}

uint64_t TickCount() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // Microseconds: 2 s and 500000 ns give 2000500.
  return static_cast<uint64_t>(ts.tv_sec) * 1000000u + ts.tv_nsec / 1000;
}

}  // namespace

LoggingSettings::LoggingSettings()
    : logging_dest(LOG_DEFAULT),
      lock_log(LOCK_LOG_FILE),
      delete_old(APPEND_TO_OLD_LOG_FILE) {}

namespace {

// The level given by the switch "v" of the process command line, or -1 when
// there is none or it is not a non-negative number.
int VlogLevelFromCommandLine() {
  if (!base::CommandLine::InitializedForCurrentProcess())
    return -1;
  std::string value =
      base::CommandLine::ForCurrentProcess()->GetSwitchValueASCII("v");
  // Nine digits at most keep the sum below within an int, as 999999999 is less than 2147483647.
  if (value.empty() || value.size() > 9)
    return -1;
  int level = 0;
  for (char c : value) {
    if (c < '0' || c > '9')
      return -1;
    level = level * 10 + (c - '0');
  }
  return level;
}

}  // namespace

bool InitLogging(const LoggingSettings& settings) {
  int vlog = VlogLevelFromCommandLine();
  // Without a usable switch, a level set earlier through SetVlogLevel() stays in force.
  if (vlog >= 0)
    g_vlog_level = vlog;

  LogState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  // Must come before the reopening below: OpenLogFileLocked() returns early when a descriptor is
  // open and would keep writing to the previous file.
  CloseLogFileLocked(state);
  state.destination = settings.logging_dest;
  state.lock_log = settings.lock_log;
  state.file_name = settings.log_file;
  if (!(state.destination & LOG_TO_FILE))
    return true;
  // The default name is filled in here because unlink() needs the path before OpenLogFileLocked()
  // would supply it.
  if (state.file_name.empty())
    state.file_name = DefaultLogFileName();
  if (settings.delete_old == DELETE_OLD_LOG_FILE)
    unlink(state.file_name.c_str());
  return OpenLogFileLocked(state);
}

void CloseLogFile() {
  LogState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  // Only the descriptor goes. The destination and file name stay, so a later message bound for the
  // file opens it again.
  CloseLogFileLocked(state);
}

void SetMinLogLevel(int level) {
  // Capped so that fatal messages cannot be filtered out: a level of 10 is stored as 3.
  g_min_log_level = std::min(LOG_FATAL, level);
}

int GetMinLogLevel() {
  return g_min_log_level;
}

void SetVlogLevel(int level) {
  g_vlog_level = level;
}

int GetVlogVerbosity() {
  // The more verbose of the two settings wins: a verbose level of 1 with a minimum level of -2
  // gives max(1, 0 + 2) = 2.
  return std::max(g_vlog_level.load(), LOG_INFO - g_min_log_level.load());
}

bool ShouldCreateLogMessage(int severity) {
  return severity >= g_min_log_level;
}

void SetLogItems(bool enable_process_id,
                 bool enable_thread_id,
                 bool enable_timestamp,
                 bool enable_tickcount) {
  LogState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  state.log_process_id = enable_process_id;
  state.log_thread_id = enable_thread_id;
  state.log_timestamp = enable_timestamp;
  state.log_tickcount = enable_tickcount;
}

void SetLogMessageHandler(LogMessageHandlerFunction handler) {
  g_handler = handler;
}

LogMessageHandlerFunction GetLogMessageHandler() {
  return g_handler;
}

LogMessage::LogMessage(const char* file, int line, LogSeverity severity)
    : severity_(severity), file_(file), line_(line) {
  Init(file, line);
}

LogMessage::LogMessage(const char* file, int line, const char* condition)
    : severity_(LOG_FATAL), file_(file), line_(line) {
  Init(file, line);
  stream_ << "Check failed: " << condition << ". ";
}

LogMessage::LogMessage(const char* file, int line, std::string* result)
    : severity_(LOG_FATAL), file_(file), line_(line) {
  Init(file, line);
  stream_ << "Check failed: " << *result;
  delete result;
}

void LogMessage::Init(const char* file, int line) {
  // Ends up just past the last separator of either kind, so "a/b.cc" is logged as "b.cc".
  const char* base_name = file;
  for (const char* p = file; *p; ++p) {
    if (*p == '/' || *p == '\\')
      base_name = p + 1;
  }

  bool pid, tid, timestamp, tickcount;
  {
    // The flags are copied in a scope of their own so that the lock is released before the prefix
    // is formatted.
    LogState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    pid = state.log_process_id;
    tid = state.log_thread_id;
    timestamp = state.log_timestamp;
    tickcount = state.log_tickcount;
  }

  stream_ << '[';
  if (pid)
    stream_ << getpid() << ':';
  if (tid)
    stream_ << static_cast<long>(syscall(SYS_gettid)) << ':';
  if (timestamp) {
    struct timeval tv;
    gettimeofday(&tv, nullptr);
    struct tm local;
    localtime_r(&tv.tv_sec, &local);
    char buf[32];
    // tm_mon counts from zero, hence the + 1. March 5 at 14:07:09.042 gives "0305/140709.042:".
    snprintf(buf, sizeof(buf), "%02d%02d/%02d%02d%02d.%03d:", local.tm_mon + 1,
             local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
             static_cast<int>(tv.tv_usec / 1000));
    stream_ << buf;
  }
  if (tickcount)
    stream_ << TickCount() << ':';
  // The range test guards the array index. Negative severities come from VLOG, so -2 prints as
  // "VERBOSE2".
  if (severity_ >= 0 && severity_ < LOG_NUM_SEVERITIES)
    stream_ << kSeverityNames[severity_];
  else if (severity_ < 0)
    stream_ << "VERBOSE" << -severity_;
  else
    stream_ << "UNKNOWN";
  stream_ << ':' << base_name << '(' << line << ")] ";
  // The prefix ends here; a handler uses this offset to find the message text.
  message_start_ = static_cast<size_t>(stream_.tellp());
}

LogMessage::~LogMessage() {
  stream_ << '\n';
  std::string str = stream_.str();

  LogMessageHandlerFunction handler = g_handler;
  // Called without the lock held, so a handler may itself use functions that take it, such as
  // SetLogItems().
  if (handler && handler(severity_, file_, line_, message_start_, str)) {
    // Swallowing a fatal message suppresses its output, not the abort.
    if (severity_ == LOG_FATAL)
      abort();
    return;
  }

  LogState& state = State();
  {
    std::lock_guard<std::mutex> guard(state.lock);
    if ((state.destination & LOG_TO_SYSTEM_DEBUG_LOG) ||
        severity_ == LOG_FATAL) {
      WriteAll(STDERR_FILENO, str);
    }
    if ((state.destination & LOG_TO_FILE) && OpenLogFileLocked(state)) {
      // The mutex orders threads of this process; flock() orders processes. If the file lock
      // cannot be taken the line is still written, and only a lock that was obtained is released.
      bool locked =
          state.lock_log == LOCK_LOG_FILE && flock(state.fd, LOCK_EX) == 0;
      WriteAll(state.fd, str);
      if (locked)
        flock(state.fd, LOCK_UN);
    }
  }

  if (severity_ == LOG_FATAL)
    abort();
}

// The error number is taken as an argument because errno may change while the message is being
// streamed.
ErrnoLogMessage::ErrnoLogMessage(const char* file,
                                 int line,
                                 LogSeverity severity,
                                 int err)
    : err_(err), log_message_(file, line, severity) {}

// This body runs before |log_message_| is destroyed, so the error text is appended before that
// member's destructor writes the line.
ErrnoLogMessage::~ErrnoLogMessage() {
  char buf[256];
  // GNU strerror_r may return a static string instead of filling |buf|.
  const char* text = strerror_r(err_, buf, sizeof(buf));
  stream() << ": " << text << " (" << err_ << ")";
}

}  // namespace logging

namespace std {
std::ostream& operator<<(std::ostream& out, const wchar_t* wstr) {
  // A null pointer prints as nothing instead of being converted.
  return out << (wstr ? base::WideToUTF8(wstr) : std::string());
}

std::ostream& operator<<(std::ostream& out, const std::wstring& wstr) {
  return out << base::WideToUTF8(wstr);
}
}  // namespace std
