// Copyright (c) The qv authors.
// The printers of the desktop model. They are read once (from the file
// QV_PRINTERS names, else one built-in printer) and never change, so any
// thread may read them. A printed job lands in the file its printer names.

#ifndef UI_DESKTOP_DESKTOP_PRINTERS_H_
#define UI_DESKTOP_DESKTOP_PRINTERS_H_

#include <string>
#include <vector>

namespace ui {

struct DesktopPaper {
  std::string name;
  // In micrometres.
  int width_um = 0;
  int height_um = 0;
};

struct DesktopPrinter {
  std::string name;
  std::vector<DesktopPaper> papers;  // Not empty; the first is the default.
  int dpi = 300;
  // Where a job's pages go; "{job}" becomes the job's number.
  std::string output;
  const DesktopPaper* FindPaper(const std::string& name) const;
  std::string OutputPathForJob(int job_id) const;
};

class DesktopPrinters {
 public:
  static const DesktopPrinters& Get();
  // Parses a printers file (see docs/desktop_model.md); false with |error|.
  static bool Parse(const std::string& json,
                    DesktopPrinters* out,
                    std::string* error);

  const std::vector<DesktopPrinter>& printers() const { return printers_; }
  // Null when there are none.
  const DesktopPrinter* Default() const;
  const DesktopPrinter* Find(const std::string& name) const;

 private:
  std::vector<DesktopPrinter> printers_;
  size_t default_index_ = 0;
};

}  // namespace ui

#endif  // UI_DESKTOP_DESKTOP_PRINTERS_H_
