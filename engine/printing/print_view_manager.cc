// Copyright (c) The qv authors.

#include "printing/print_view_manager.h"

#include <unistd.h>

#include <map>

#include "base/logging.h"
#include "base/values.h"
#include "content/browser/bad_message.h"
#include "content/public/browser/render_process_host.h"
#include "content/public/browser/web_contents.h"
#include "ipc/ipc_message_macros.h"
#include "printing/pdf_to_emf_converter.h"
#include "printing/print_job_manager.h"
#include "printing/printed_sections.h"
#include "ui/desktop/desktop.h"

namespace printing {

namespace {

// A printed document's metafile is at most this large.
constexpr uint32_t kMaxMetafileSize = 350 * 1024 * 1024;

// Maps each contents to its manager. An entry lives from CreateForWebContents to
// WebContentsDestroyed, so finding one proves that the manager still exists. There is no lock, so
// it belongs to the UI thread. The map is never deleted, which keeps it usable during exit.
std::map<content::WebContents*, PrintViewManager*>& Managers() {
  static auto* managers =
      new std::map<content::WebContents*, PrintViewManager*>();
  return *managers;
}

// Fills |out| with exactly |size| bytes or returns false. |out| is resized first, so the caller
// must bound |size| and must not use the content after a failure.
bool ReadSection(const base::SharedMemoryHandle& handle,
                 uint32_t size,
                 std::string* out) {
  // pread, not a mapping: a renderer that shrinks its section afterwards
  // gets a short read, never a fault in the browser.
  out->resize(size);
  size_t done = 0;
  while (done < size) {
    ssize_t n = pread(handle.get(), &(*out)[done], size - done,
                      static_cast<off_t>(done));
    if (n <= 0)
      return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Reports a job's outcome to the desktop. Paper, page count, size and file are given only for a
// success, the error only for a failure.
void RecordJob(const PrintJobResult& result) {
  auto fields = std::make_unique<base::DictionaryValue>();
  fields->SetInteger("job", result.job_id);
  fields->SetString("printer", result.printer);
  if (result.success) {
    fields->SetString("paper", result.paper);
    fields->SetInteger("pages", result.pages);
    auto size = std::make_unique<base::ListValue>();
    size->AppendDouble(result.width_points);
    size->AppendDouble(result.height_points);
    fields->Set("size", std::move(size));
    fields->SetString("file", result.file);
  } else {
    fields->SetString("error", result.error);
  }
  fields->SetInteger("utility_pid", result.utility_pid);
  ui::Desktop::Get()->Record(result.success ? "print.job" : "print.job_failed",
                             std::move(fields));
}

}  // namespace

// static
void PrintViewManager::CreateForWebContents(content::WebContents* contents) {
  // A second manager would replace the first one's entry and leave it unreachable, so a repeated
  // call does nothing. The manager deletes itself when its contents go.
  if (!contents || FromWebContents(contents))
    return;
  Managers()[contents] = new PrintViewManager(contents);
}

// static
PrintViewManager* PrintViewManager::FromWebContents(
    content::WebContents* contents) {
  auto it = Managers().find(contents);
  return it == Managers().end() ? nullptr : it->second;
}

PrintViewManager::PrintViewManager(content::WebContents* contents)
    : content::WebContentsObserver(contents) {}

PrintViewManager::~PrintViewManager() = default;

bool PrintViewManager::PrintNow() {
  return Send(new PrintMsg_PrintPages(routing_id()));
}

void PrintViewManager::SetScriptedPrintingBlocked(bool blocked) {
  Send(new PrintMsg_SetScriptedPrintingBlocked(routing_id(), blocked));
}

bool PrintViewManager::OnMessageReceived(const IPC::Message& message) {
  // Becomes false for a message not listed here, which tells the caller that it is still
  // unhandled.
  bool handled = true;
  IPC_BEGIN_MESSAGE_MAP(PrintViewManager, message)
  IPC_MESSAGE_HANDLER(PrintHostMsg_DidGetPrintedPagesCount,
                      OnDidGetPrintedPagesCount)
  IPC_MESSAGE_HANDLER(PrintHostMsg_DidGetDocumentCookie, OnDidGetDocumentCookie)
  IPC_MESSAGE_HANDLER(PrintHostMsg_DidShowPrintDialog, OnDidShowPrintDialog)
  IPC_MESSAGE_HANDLER(PrintHostMsg_DidPrintPage, OnDidPrintPage)
  IPC_MESSAGE_HANDLER(PrintHostMsg_ShowInvalidPrinterSettingsError,
                      OnShowInvalidPrinterSettingsError)
  IPC_MESSAGE_HANDLER(PrintHostMsg_PrintingFailed, OnPrintingFailed)
  IPC_MESSAGE_UNHANDLED(handled = false)
  IPC_END_MESSAGE_MAP()
  return handled;
}

// Drops the current document, then reports the renderer; |type| says which message broke the
// rules.
void PrintViewManager::BadMessage(uint32_t type) {
  LOG(ERROR) << "Printing: a bad print message from the renderer";
  ReleaseDocument();
  if (web_contents() && web_contents()->GetRenderProcessHost()) {
    content::bad_message::ReceivedBadMessage(
        web_contents()->GetRenderProcessHost(),
        content::bad_message::RVH_UNOWNED_OBJECT, type);
  }
}

// Leaves cookie_ and settings_ alone: with have_settings_ false, further pages of the same
// document are ignored without being treated as bad messages.
void PrintViewManager::ReleaseDocument() {
  have_settings_ = false;
  document_.clear();
  document_.shrink_to_fit();
  expected_pages_.clear();
  received_pages_.clear();
}

// Records a failure for a document that never reached PrintJob, so its job id stays 0 and its
// utility pid -1.
void PrintViewManager::FailDocument(const std::string& error) {
  PrintJobResult result;
  result.printer = settings_.device_name();
  result.error = error;
  ReleaseDocument();
  RecordJob(result);
}

// The newest cookie is the only current one. Page messages with an older cookie count as bad, and
// the end of an older job is no longer sent to the renderer.
void PrintViewManager::OnDidGetDocumentCookie(int cookie) {
  cookie_ = cookie;
}

void PrintViewManager::OnDidShowPrintDialog() {}

void PrintViewManager::OnDidGetPrintedPagesCount(int cookie, int number_pages) {
  // A cookie of 0 or less is refused even when it equals cookie_.
  if (cookie <= 0 || cookie != cookie_ || number_pages <= 0) {
    BadMessage(PrintHostMsg_DidGetPrintedPagesCount::ID);
    return;
  }
  // Discards whatever an earlier, unfinished document left, so its pages cannot count towards this
  // one.
  ReleaseDocument();
  // The query that answered the dialog waits in the queue with the pages
  // the user chose.
  PrintJobManager* manager = PrintJobManager::Get();
  scoped_refptr<PrinterQuery> query =
      manager ? manager->queue()->PopPrinterQuery(cookie) : nullptr;
  // The settings must come from a query of this same renderer process. Otherwise have_settings_
  // stays false and the pages that follow are dropped.
  if (!query || query->render_process_id() !=
                    web_contents()->GetRenderProcessHost()->GetID()) {
    LOG(ERROR) << "Printing: no settings for the printed document";
    return;
  }
  settings_ = query->settings();
  query->StopWorker();
  have_settings_ = true;
  // The renderer now draws the pages; the utility process starts meanwhile.
  PdfToEmfConverter::Warm();
  // Pages past the document's end are left out: ranges 2-4 and 7-7 on a 5-page document, numbered
  // 0 to 4, give 2, 3 and 4.
  for (int page : PageRange::GetPages(settings_.ranges())) {
    if (page < number_pages)
      expected_pages_.insert(page);
  }
  // Either no range was set or none touches the document. Both mean the whole document, cut at
  // kMaxPages: 300 pages give 0 to 199.
  if (expected_pages_.empty()) {
    for (int page = 0; page < number_pages && page < PrintJob::kMaxPages;
         ++page) {
      expected_pages_.insert(page);
    }
  }
}

void PrintViewManager::OnDidPrintPage(
    const PrintHostMsg_DidPrintPage_Params& params) {
  if (params.document_cookie != cookie_ || cookie_ <= 0) {
    BadMessage(PrintHostMsg_DidPrintPage::ID);
    return;
  }
  if (!have_settings_)
    return;  // A document nobody waits for (no settings): dropped.
  // Each expected page is accepted once, in any order. This keeps received_pages_ a subset of
  // expected_pages_, which the size comparison below relies on.
  if (!expected_pages_.count(params.page_number) ||
      received_pages_.count(params.page_number)) {
    BadMessage(PrintHostMsg_DidPrintPage::ID);
    return;
  }
  const int process_id = web_contents()->GetRenderProcessHost()->GetID();
  // The first page message to arrive, whatever its number, brings the data of the whole document.
  // Later ones only report a page as done and must carry -1 as their handle.
  if (received_pages_.empty()) {
    base::SharedMemoryHandle section =
        PrintedSections::Take(process_id, params.metafile_data_handle);
    // The size is the renderer's claim, so it is checked before ReadSection allocates that much.
    if (!section.is_valid() || params.data_size == 0 ||
        params.data_size > kMaxMetafileSize) {
      BadMessage(PrintHostMsg_DidPrintPage::ID);
      return;
    }
    // A short read ends the document with a recorded error but is not reported as a bad message.
    if (!ReadSection(section, params.data_size, &document_)) {
      FailDocument("the printed document could not be read");
      return;
    }
  } else if (params.metafile_data_handle != -1) {
    BadMessage(PrintHostMsg_DidPrintPage::ID);
    return;
  }
  received_pages_.insert(params.page_number);
  // With three expected pages, the first two messages return here and the third starts the job.
  if (received_pages_.size() < expected_pages_.size())
    return;

  const int cookie = cookie_;
  PrintViewManager* self = this;
  // The data is moved out before ReleaseDocument clears the members, so the manager is ready for
  // another document while this job runs.
  std::string document = std::move(document_);
  PrintSettings settings = settings_;
  ReleaseDocument();
  content::WebContents* contents = web_contents();
  PrintJob::Start(std::move(document), settings,
                  [self, contents, cookie](const PrintJobResult& result) {
                    // Recorded even when the tab has closed. Until the lookup succeeds, |self| and
                    // |contents| are only compared, never dereferenced.
                    RecordJob(result);
                    // The contents may have gone while the job ran.
                    auto it = Managers().find(contents);
                    if (it != Managers().end() && it->second == self)
                      self->OnJobDone(cookie, result);
                  });
}

void PrintViewManager::OnJobDone(int cookie, const PrintJobResult& result) {
  // If the renderer has since got a new cookie, it is not told about the old job.
  if (cookie == cookie_)
    Send(new PrintMsg_PrintingDone(routing_id(), result.success));
}

void PrintViewManager::OnShowInvalidPrinterSettingsError() {
  LOG(ERROR) << "Printing: the printer's settings are not valid";
  ui::Desktop::Get()->Record("print.invalid_settings", nullptr);
}

void PrintViewManager::OnPrintingFailed(int cookie) {
  // A late failure of an earlier document must not discard the current one.
  if (cookie != cookie_)
    return;
  LOG(ERROR) << "Printing failed";
  FailDocument("the renderer could not print the page");
}

void PrintViewManager::RenderProcessGone(base::TerminationStatus status) {
  if (!PrintJobManager::Get())
    return;
  // Drops the sections the process handed over that no page message took.
  if (web_contents() && web_contents()->GetRenderProcessHost())
    PrintedSections::RemoveProcess(
        web_contents()->GetRenderProcessHost()->GetID());
  // True only while pages are still awaited. A document already passed to PrintJob goes on
  // printing without its renderer.
  if (have_settings_)
    FailDocument("the renderer went away while printing");
}

void PrintViewManager::WebContentsDestroyed() {
  // The entry goes first, so a job that ends later finds no manager to call. Nothing may touch a
  // member after the delete.
  Managers().erase(web_contents());
  delete this;
}

}  // namespace printing
