// Appends the desktop's events to a file as JSON lines:
// {"seq":n,"pid":p,"event":"window.create",...fields}. The file is opened
// with O_APPEND and each line goes out in one write(), so several processes
// can share one journal without tearing lines.

#ifndef UI_DESKTOP_JOURNAL_H_
#define UI_DESKTOP_JOURNAL_H_

#include <cstdint>
#include <memory>
#include <string>

#include "ui/desktop/desktop_value.h"

namespace ui {

class Journal {
 public:
  // Null when the file cannot be opened (logged).
  static std::unique_ptr<Journal> Open(const std::string& path);
  ~Journal();

  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  // |fields| is an object; its members follow seq, pid and event.
  void Write(const std::string& event, const DesktopValue& fields);

  // The line Write() would produce for the next event (for tests).
  static std::string FormatLine(int64_t seq,
                                int pid,
                                const std::string& event,
                                const DesktopValue& fields);

  const std::string& path() const { return path_; }

 private:
  Journal(int fd, std::string path);

  int fd_;
  std::string path_;
  int64_t next_seq_ = 1;
  bool reported_error_ = false;
};

}  // namespace ui

#endif  // UI_DESKTOP_JOURNAL_H_
