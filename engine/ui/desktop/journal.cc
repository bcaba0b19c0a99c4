/*
 * Opens an append-only file and turns each event into one JSON line, numbered from a counter that
 * starts at 1 in each journal object. Where processes share a file, seq values can therefore
 * repeat, and pid tells the lines apart.
 */
#include "ui/desktop/journal.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include "base/logging.h"
#include "base/values.h"
#include "ui/desktop/desktop_fields.h"

namespace ui {

// static
std::unique_ptr<Journal> Journal::Open(const std::string& path) {
  // 0600 gives a newly created file to its owner alone; O_CLOEXEC keeps the descriptor out of
  // exec'd programs.
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) {
    PLOG(ERROR) << "Cannot open the desktop journal " << path;
    return nullptr;
  }
  return std::unique_ptr<Journal>(new Journal(fd, path));
}

Journal::Journal(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}

Journal::~Journal() {
  close(fd_);
}

// static
std::string Journal::FormatLine(int64_t seq,
                                int pid,
                                const std::string& event,
                                const base::DictionaryValue& fields) {
  // The copy leaves the caller's fields untouched while the three keys are set over it.
  std::unique_ptr<base::DictionaryValue> line = fields.DeepCopy();
  line->SetWithoutPathExpansion("seq", Int64ToValue(seq));
  line->SetIntegerWithoutPathExpansion("pid", pid);
  line->SetStringWithoutPathExpansion("event", event);
  std::string text = DesktopValueToJson(*line);
  text.push_back('\n');
  return text;
}

void Journal::Write(const std::string& event,
                    const base::DictionaryValue& fields) {
  std::string line =
      FormatLine(next_seq_++, static_cast<int>(getpid()), event, fields);
  // One write() per line: with O_APPEND the kernel places it whole at the
  // end, whichever process writes.
  ssize_t written;
  do {
    written = write(fd_, line.data(), line.size());
  } while (written < 0 && errno == EINTR);
  // A partial line is not resumed, and only the first failure is logged.
  if (written != static_cast<ssize_t>(line.size()) && !reported_error_) {
    reported_error_ = true;
    PLOG(ERROR) << "Short write to the desktop journal " << path_;
  }
}

}  // namespace ui
