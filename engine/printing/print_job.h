// Copyright (c) The qv authors.
// One document on its way to the printer: its PDF goes through the utility
// process's converter, page by page, and the pages are spooled to the
// printer the settings name. Started and finished on the UI thread.

#ifndef PRINTING_PRINT_JOB_H_
#define PRINTING_PRINT_JOB_H_

#include <functional>
#include <string>

#include "printing/print_settings.h"

namespace printing {

struct PrintJobResult {
  bool success = false;
  std::string error;
  int job_id = 0;
  std::string printer;
  std::string paper;
  std::string file;
  int pages = 0;
  double width_points = 0;
  double height_points = 0;
  int utility_pid = -1;
};

class PrintJob {
 public:
  using DoneCallback = std::function<void(const PrintJobResult&)>;

  // Pages a job prints at most; a longer document is cut.
  static constexpr int kMaxPages = 200;

  // |pdf| holds the document's pages in print order.
  static void Start(std::string pdf,
                    const PrintSettings& settings,
                    const DoneCallback& done);
};

}  // namespace printing

#endif  // PRINTING_PRINT_JOB_H_
