// Appends the desktop's events to a file as JSON lines: one object holding
// "seq", "pid", "event" and the event's fields, written by base::JSONWriter
// (keys sorted). The file is opened with O_APPEND and each line goes out in
// one write(), so several processes can share one journal without tearing
// lines.

#ifndef UI_DESKTOP_JOURNAL_H_
#define UI_DESKTOP_JOURNAL_H_

#include <cstdint>
#include <memory>
#include <string>

namespace base {
class DictionaryValue;
}  // namespace base

namespace ui {

class Journal {
 public:
  // Null when the file cannot be opened (logged).
  static std::unique_ptr<Journal> Open(const std::string& path);
  ~Journal();

  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  // Fields named seq, pid or event give way to the line's own.
  void Write(const std::string& event, const base::DictionaryValue& fields);

  // The line Write() would produce for the next event (for tests).
  static std::string FormatLine(int64_t seq,
                                int pid,
                                const std::string& event,
                                const base::DictionaryValue& fields);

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
