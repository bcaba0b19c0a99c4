// Copyright (c) The qv authors.
// Logging and assertions: LOG(severity) << ..., VLOG(n), CHECK(cond) << ...,
// CHECK_EQ and friends, DCHECK variants (compiled out unless DCHECK_IS_ON()),
// NOTREACHED() and NOTIMPLEMENTED().
//
// A line looks like "[pid:tid:MMDD/HHMMSS.mmm:tick:SEVERITY:file.cc(12)] msg"
// where each of pid, tid, timestamp and tick is optional (SetLogItems()).
// Before InitLogging() messages go to stderr. FATAL messages (and failed
// CHECKs) always reach stderr, then the process aborts.

#ifndef BASE_LOGGING_H_
#define BASE_LOGGING_H_

#include <errno.h>
#include <stddef.h>
#include <stdint.h>

#include <sstream>
#include <string>

namespace logging {

typedef int LogSeverity;
const LogSeverity LOG_VERBOSE = -1;  // VLOG(n) uses -n.
const LogSeverity LOG_INFO = 0;
const LogSeverity LOG_WARNING = 1;
const LogSeverity LOG_ERROR = 2;
const LogSeverity LOG_FATAL = 3;
const LogSeverity LOG_NUM_SEVERITIES = 4;
#if defined(NDEBUG)
const LogSeverity LOG_DFATAL = LOG_ERROR;
#else
const LogSeverity LOG_DFATAL = LOG_FATAL;
#endif

// Windows headers define ERROR as 0; LOG(ERROR) then arrives as LOG(0).
const LogSeverity LOG_0 = LOG_ERROR;

// Bit flags; "system debug log" is stderr on this platform.
enum LoggingDestination : uint32_t {
  LOG_NONE = 0,
  LOG_TO_FILE = 1 << 0,
  LOG_TO_SYSTEM_DEBUG_LOG = 1 << 1,
  LOG_TO_ALL = LOG_TO_FILE | LOG_TO_SYSTEM_DEBUG_LOG,
  LOG_DEFAULT = LOG_TO_SYSTEM_DEBUG_LOG,
};

enum LogLockingState { LOCK_LOG_FILE, DONT_LOCK_LOG_FILE };

enum OldFileDeletionState { DELETE_OLD_LOG_FILE, APPEND_TO_OLD_LOG_FILE };

struct LoggingSettings {
  LoggingSettings();

  uint32_t logging_dest;
  // Used with LOG_TO_FILE; empty means "debug.log" next to the executable.
  std::string log_file;
  // LOCK_LOG_FILE also takes an advisory lock on the file around each write,
  // so lines of several processes never interleave.
  LogLockingState lock_log;
  OldFileDeletionState delete_old;
};

// Sets the destinations and (re)opens the log file. Also reads the verbose
// level from the switch "v" when the process command line is initialised.
// Returns false when the log file cannot be opened.
bool InitLogging(const LoggingSettings& settings);

// Closes the log file; the next InitLogging() reopens it.
void CloseLogFile();

// Messages below |level| are dropped. Setting it below LOG_INFO enables the
// corresponding VLOG levels (level -2 enables VLOG(2)).
void SetMinLogLevel(int level);
int GetMinLogLevel();

// The verbose level VLOG(n) is compared with (n <= level is logged).
void SetVlogLevel(int level);
int GetVlogVerbosity();

bool ShouldCreateLogMessage(int severity);

void SetLogItems(bool enable_process_id,
                 bool enable_thread_id,
                 bool enable_timestamp,
                 bool enable_tickcount);

// A handler sees every message first; returning true swallows it.
// |message_start| is the offset of the text after the "[...] " prefix.
typedef bool (*LogMessageHandlerFunction)(int severity,
                                          const char* file,
                                          int line,
                                          size_t message_start,
                                          const std::string& str);
void SetLogMessageHandler(LogMessageHandlerFunction handler);
LogMessageHandlerFunction GetLogMessageHandler();

// One message; writes itself out when destroyed.
class LogMessage {
 public:
  LogMessage(const char* file, int line, LogSeverity severity);
  // For CHECK(): a FATAL message starting "Check failed: <condition>. ".
  LogMessage(const char* file, int line, const char* condition);
  // For CHECK_op(): takes ownership of |result| ("a == b (1 vs. 2)").
  LogMessage(const char* file, int line, std::string* result);
  LogMessage(const LogMessage&) = delete;
  LogMessage& operator=(const LogMessage&) = delete;
  ~LogMessage();

  std::ostream& stream() { return stream_; }

 private:
  void Init(const char* file, int line);

  LogSeverity severity_;
  std::ostringstream stream_;
  size_t message_start_;
  const char* file_;
  const int line_;
};

// A LogMessage that appends ": <strerror(errno)> (errno)" (PLOG).
class ErrnoLogMessage {
 public:
  ErrnoLogMessage(const char* file, int line, LogSeverity severity, int err);
  ErrnoLogMessage(const ErrnoLogMessage&) = delete;
  ErrnoLogMessage& operator=(const ErrnoLogMessage&) = delete;
  ~ErrnoLogMessage();

  std::ostream& stream() { return log_message_.stream(); }

 private:
  int err_;
  LogMessage log_message_;
};

// Turns a stream expression into void so it fits the ternary in LAZY_STREAM.
class LogMessageVoidify {
 public:
  LogMessageVoidify() = default;
  void operator&(std::ostream&) {}
};

template <class T1, class T2>
std::string* MakeCheckOpString(const T1& v1, const T2& v2, const char* names) {
  std::ostringstream ss;
  ss << names << " (" << v1 << " vs. " << v2 << ")";
  return new std::string(ss.str());
}

#define QV_DEFINE_CHECK_OP_IMPL(name, op)                           \
  template <class T1, class T2>                                     \
  inline std::string* Check##name##Impl(const T1& v1, const T2& v2, \
                                        const char* names) {        \
    if (v1 op v2)                                                   \
      return nullptr;                                               \
    return ::logging::MakeCheckOpString(v1, v2, names);             \
  }
QV_DEFINE_CHECK_OP_IMPL(EQ, ==)
QV_DEFINE_CHECK_OP_IMPL(NE, !=)
QV_DEFINE_CHECK_OP_IMPL(LE, <=)
QV_DEFINE_CHECK_OP_IMPL(LT, <)
QV_DEFINE_CHECK_OP_IMPL(GE, >=)
QV_DEFINE_CHECK_OP_IMPL(GT, >)
#undef QV_DEFINE_CHECK_OP_IMPL

}  // namespace logging

#define LAZY_STREAM(stream, condition) \
  !(condition) ? (void)0 : ::logging::LogMessageVoidify() & (stream)

#define COMPACT_LOG_EX_INFO(Class, ...) \
  ::logging::Class(__FILE__, __LINE__, ::logging::LOG_INFO, ##__VA_ARGS__)
#define COMPACT_LOG_EX_WARNING(Class, ...) \
  ::logging::Class(__FILE__, __LINE__, ::logging::LOG_WARNING, ##__VA_ARGS__)
#define COMPACT_LOG_EX_ERROR(Class, ...) \
  ::logging::Class(__FILE__, __LINE__, ::logging::LOG_ERROR, ##__VA_ARGS__)
#define COMPACT_LOG_EX_FATAL(Class, ...) \
  ::logging::Class(__FILE__, __LINE__, ::logging::LOG_FATAL, ##__VA_ARGS__)
#define COMPACT_LOG_EX_DFATAL(Class, ...) \
  ::logging::Class(__FILE__, __LINE__, ::logging::LOG_DFATAL, ##__VA_ARGS__)

#define COMPACT_LOG_EX_0(Class, ...) COMPACT_LOG_EX_ERROR(Class, ##__VA_ARGS__)

#define LOG_IS_ON(severity) \
  (::logging::ShouldCreateLogMessage(::logging::LOG_##severity))

#define LOG_STREAM(severity) COMPACT_LOG_EX_##severity(LogMessage).stream()

#define LOG(severity) LAZY_STREAM(LOG_STREAM(severity), LOG_IS_ON(severity))
#define LOG_IF(severity, condition) \
  LAZY_STREAM(LOG_STREAM(severity), LOG_IS_ON(severity) && (condition))

#define VLOG_IS_ON(verbose_level) \
  ((verbose_level) <= ::logging::GetVlogVerbosity())
#define VLOG_STREAM(verbose_level) \
  ::logging::LogMessage(__FILE__, __LINE__, -(verbose_level)).stream()
#define VLOG(verbose_level) \
  LAZY_STREAM(VLOG_STREAM(verbose_level), VLOG_IS_ON(verbose_level))
#define VLOG_IF(verbose_level, condition) \
  LAZY_STREAM(VLOG_STREAM(verbose_level), \
              VLOG_IS_ON(verbose_level) && (condition))

#define PLOG_STREAM(severity) \
  COMPACT_LOG_EX_##severity(ErrnoLogMessage, errno).stream()
#define PLOG(severity) LAZY_STREAM(PLOG_STREAM(severity), LOG_IS_ON(severity))
#define PLOG_IF(severity, condition) \
  LAZY_STREAM(PLOG_STREAM(severity), LOG_IS_ON(severity) && (condition))

// CHECK is kept in every build.
#define CHECK(condition)                                                      \
  LAZY_STREAM(::logging::LogMessage(__FILE__, __LINE__, #condition).stream(), \
              !(condition))
#define PCHECK(condition)                                             \
  LAZY_STREAM(PLOG_STREAM(FATAL) << "Check failed: " #condition ". ", \
              !(condition))

// The "if ... {} else" shape keeps a caller's trailing else bound correctly.
#define CHECK_OP(name, op, val1, val2)                              \
  if (std::string* _qv_check_result = ::logging::Check##name##Impl( \
          (val1), (val2), #val1 " " #op " " #val2);                 \
      !_qv_check_result) {                                          \
  } else                                                            \
    ::logging::LogMessage(__FILE__, __LINE__, _qv_check_result).stream()

#define CHECK_EQ(val1, val2) CHECK_OP(EQ, ==, val1, val2)
#define CHECK_NE(val1, val2) CHECK_OP(NE, !=, val1, val2)
#define CHECK_LE(val1, val2) CHECK_OP(LE, <=, val1, val2)
#define CHECK_LT(val1, val2) CHECK_OP(LT, <, val1, val2)
#define CHECK_GE(val1, val2) CHECK_OP(GE, >=, val1, val2)
#define CHECK_GT(val1, val2) CHECK_OP(GT, >, val1, val2)

#if !defined(NDEBUG) || defined(DCHECK_ALWAYS_ON)
#define DCHECK_IS_ON() 1
#else
#define DCHECK_IS_ON() 0
#endif

// Debug-only forms. When off, the arguments still compile but are never
// evaluated.
#define DLOG_IS_ON(severity) (DCHECK_IS_ON() && LOG_IS_ON(severity))
#define DLOG(severity) LAZY_STREAM(LOG_STREAM(severity), DLOG_IS_ON(severity))
#define DLOG_IF(severity, condition) \
  LAZY_STREAM(LOG_STREAM(severity), DLOG_IS_ON(severity) && (condition))
#define DPLOG(severity) LAZY_STREAM(PLOG_STREAM(severity), DLOG_IS_ON(severity))
#define DVLOG(verbose_level)              \
  LAZY_STREAM(VLOG_STREAM(verbose_level), \
              DCHECK_IS_ON() && VLOG_IS_ON(verbose_level))
#define DVLOG_IF(verbose_level, condition) \
  LAZY_STREAM(VLOG_STREAM(verbose_level),  \
              DCHECK_IS_ON() && VLOG_IS_ON(verbose_level) && (condition))

#define DCHECK(condition)                                                     \
  LAZY_STREAM(::logging::LogMessage(__FILE__, __LINE__, #condition).stream(), \
              DCHECK_IS_ON() && !(condition))
#define DPCHECK(condition)                                            \
  LAZY_STREAM(PLOG_STREAM(FATAL) << "Check failed: " #condition ". ", \
              DCHECK_IS_ON() && !(condition))

#define DCHECK_OP(name, op, val1, val2) \
  if (!DCHECK_IS_ON()) {                \
  } else                                \
    CHECK_OP(name, op, val1, val2)

#define DCHECK_EQ(val1, val2) DCHECK_OP(EQ, ==, val1, val2)
#define DCHECK_NE(val1, val2) DCHECK_OP(NE, !=, val1, val2)
#define DCHECK_LE(val1, val2) DCHECK_OP(LE, <=, val1, val2)
#define DCHECK_LT(val1, val2) DCHECK_OP(LT, <, val1, val2)
#define DCHECK_GE(val1, val2) DCHECK_OP(GE, >=, val1, val2)
#define DCHECK_GT(val1, val2) DCHECK_OP(GT, >, val1, val2)

#define NOTREACHED() DCHECK(false)

#define NOTIMPLEMENTED() \
  LOG(ERROR) << "Not implemented reached in " << __PRETTY_FUNCTION__

namespace std {
// Wide text streams as UTF-8 (otherwise a wchar_t* would print as a pointer).
// Declared in std so that lookup finds them from any namespace.
std::ostream& operator<<(std::ostream& out, const wchar_t* wstr);
std::ostream& operator<<(std::ostream& out, const std::wstring& wstr);
}  // namespace std

#endif  // BASE_LOGGING_H_
