// Copyright (c) The qv authors.

#include "printing/print_job.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <memory>

#include "base/files/file_descriptor.h"
#include "printing/closure_util.h"
#include "printing/pdf_to_emf_converter.h"
#include "printing/printer_spooler.h"
#include "printing/units.h"
#include "ui/desktop/desktop_printers.h"

namespace printing {

namespace {

using content::BrowserThread;

// Writes |data| to a file in TMPDIR, or /tmp when that is unset or empty, and returns its
// descriptor; an invalid one means the file could not be made or filled.
base::FileDescriptor WriteTemporary(const std::string& data) {
  const char* tmp = getenv("TMPDIR");
  std::string path =
      std::string(tmp && *tmp ? tmp : "/tmp") + "/qv-print-job-XXXXXX";
  int fd = mkostemp(&path[0], O_CLOEXEC);
  if (fd < 0)
    return base::FileDescriptor();
  // mkostemp has put the real name into |path|. With the name removed at once, the file lasts only
  // as long as its descriptors and nothing is left behind if the process dies.
  unlink(path.c_str());
  base::FileDescriptor file = base::FileDescriptor::Adopt(fd);
  size_t done = 0;
  // write() may take only part of the data, so the loop resumes at |done|.
  while (done < data.size()) {
    ssize_t n = write(fd, data.data() + done, data.size() - done);
    if (n <= 0)
      return base::FileDescriptor();
    done += static_cast<size_t>(n);
  }
  return file;
}

// Shared by the closures of one job, which keep it alive from thread to thread. It has no lock: a
// stage fills its fields before it posts the next one.
struct JobState {
  PrintSettings settings;
  PrintJob::DoneCallback done;
  PrintJobResult result;
  // Used on the FILE thread only: pages are spooled as the utility
  // process makes them.
  std::unique_ptr<PrinterSpooler> spooler;
  std::string spool_error;
};

// Ends a job from any thread. An empty |error| leaves the result as the caller set it, and the
// job's callback runs as a UI thread task, so never inside PrintJob::Start.
void Finish(std::shared_ptr<JobState> state, const std::string& error) {
  if (!error.empty()) {
    state->result.success = false;
    state->result.error = error;
  }
  PostTo(BrowserThread::UI, [state] { state->done(state->result); });
}

// FILE thread.
void SpoolPage(std::shared_ptr<JobState> state, base::FileDescriptor page) {
  // After the first failed page the rest are dropped, but the conversion runs on and
  // FinishSpooling reports the error kept in |spool_error|.
  if (!state->spooler || !state->spool_error.empty())
    return;
  if (!state->spooler->AddPage(page, &state->spool_error))
    state->spooler->Abort();
}

// FILE thread.
void FinishSpooling(std::shared_ptr<JobState> state,
                    const std::string& conversion_error) {
  // Taking the spooler out of the state ends the spooling: SpoolPage ignores a page that comes
  // later.
  std::unique_ptr<PrinterSpooler> spooler = std::move(state->spooler);
  if (!conversion_error.empty() || !state->spool_error.empty()) {
    if (spooler)
      spooler->Abort();
    // When both went wrong, the conversion's error is the one reported.
    Finish(state,
           conversion_error.empty() ? state->spool_error : conversion_error);
    return;
  }
  std::string error;
  const int pages = spooler ? spooler->pages() : 0;
  if (spooler && spooler->Finish(&error)) {
    state->result.success = true;
    state->result.pages = pages;
    Finish(state, std::string());
  } else {
    Finish(state, error.empty() ? "no printer file" : error);
  }
}

}  // namespace

// static
void PrintJob::Start(std::string pdf,
                     const PrintSettings& settings,
                     const DoneCallback& done) {
  // Ids start at 1, so the default 0 in a result marks a document that failed before it became a
  // job.
  static std::atomic<int> next_job{1};
  auto state = std::make_shared<JobState>();
  state->settings = settings;
  state->done = done;
  PrintJobResult& result = state->result;
  result.job_id = next_job.fetch_add(1);
  result.printer = settings.device_name();
  result.paper = settings.paper_name();
  // At least 1, since settings that were never filled in have a dpi of 0 and the conversion
  // divides by it. With 72 points to the inch, 2550 units at 300 dpi make 612 points.
  const int dpi = std::max(1, settings.dpi());
  result.width_points =
      ConvertUnitDouble(settings.physical_size().width(), dpi, kPointsPerInch);
  result.height_points =
      ConvertUnitDouble(settings.physical_size().height(), dpi, kPointsPerInch);
  const ui::DesktopPrinter* printer =
      ui::DesktopPrinters::Get().Find(settings.device_name());
  if (!printer) {
    Finish(state, "the printer " + settings.device_name() + " is gone");
    return;
  }
  result.file = printer->OutputPathForJob(result.job_id);
  // Shared, so that copying the closure copies a pointer and not the whole document.
  auto data = std::make_shared<std::string>(std::move(pdf));
  PostTo(BrowserThread::FILE, [state, data] {
    base::FileDescriptor file = WriteTemporary(*data);
    data->clear();
    if (!file.is_valid()) {
      Finish(state, "no temporary file for the document");
      return;
    }
    // The spooler starts before the conversion, so a printer file that cannot be opened ends the
    // job without any page being rendered.
    state->spooler = std::make_unique<PrinterSpooler>();
    if (!state->spooler->Start(state->result.file, state->result.width_points,
                               state->result.height_points,
                               &state->spool_error)) {
      state->spooler.reset();
      Finish(state, state->spool_error);
      return;
    }
    PostTo(BrowserThread::IO, [state, file] {
      const PrintSettings& s = state->settings;
      PdfToEmfConverter::Start(
          file, PdfRenderSettings(gfx::Rect(s.physical_size()), s.dpi(), false),
          kMaxPages,
          [state](int page, const base::FileDescriptor& metafile) {
            PostTo(BrowserThread::FILE,
                   [state, metafile] { SpoolPage(state, metafile); });
          },
          [state](const PdfToEmfConverter::Result& converted) {
            state->result.utility_pid = converted.utility_pid;
            const std::string error =
                converted.success ? std::string() : converted.error;
            // Posted to the same thread as the pages, so the spooler is used and finished on one
            // thread.
            PostTo(BrowserThread::FILE,
                   [state, error] { FinishSpooling(state, error); });
          });
    });
  });
}

}  // namespace printing
