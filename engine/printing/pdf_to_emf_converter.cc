// Copyright (c) The qv authors.

#include "printing/pdf_to_emf_converter.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>

#include "base/bind.h"
#include "base/logging.h"
#include "base/memory/weak_ptr.h"
#include "base/message_loop/message_loop_proxy.h"
#include "content/public/browser/browser_thread.h"
#include "content/public/browser/utility_process_host.h"
#include "content/public/browser/utility_process_host_client.h"
#include "ipc/ipc_message_macros.h"
#include "printing/closure_util.h"
#include "printing/common/chrome_utility_printing_messages.h"

namespace printing {

namespace {

using content::BrowserThread;

// An unlinked temporary file for one page's metafile.
base::FileDescriptor CreateTemporaryFile() {
  const char* tmp = getenv("TMPDIR");
  // mkostemp() writes the chosen name over the X's, so it needs a mutable string.
  std::string path =
      std::string(tmp && *tmp ? tmp : "/tmp") + "/qv-print-page-XXXXXX";
  int fd = mkostemp(&path[0], O_CLOEXEC);
  if (fd < 0)
    return base::FileDescriptor();
  // With the name gone, the file lasts only as long as a descriptor to it is open, so nothing is
  // left behind after a crash.
  unlink(path.c_str());
  return base::FileDescriptor::Adopt(fd);
}

// Runs a job in a utility process: Start() sends the PDF, OnPageCount() asks for the first page,
// and each successful OnPageDone() asks for the next until the limit is reached. Success and
// failure both end in Finish(), which reports the result.
class Converter : public content::UtilityProcessHostClient {
 public:
  Converter() = default;

  // Starts the utility process; it waits for a document.
  void Launch() {
    host_ = content::UtilityProcessHost::Create(
                this,
                BrowserThread::GetMessageLoopProxyForThread(BrowserThread::IO))
                ->AsWeakPtr();
    host_->StartBatchMode();
  }
  // |ended_| covers a host object that still exists after its process has died.
  bool usable() const { return host_ && !ended_; }
  void EndSpare() {
    if (host_)
      host_->EndBatchMode();
  }

  void Start(base::FileDescriptor pdf,
             const PdfRenderSettings& settings,
             int max_pages,
             const PdfToEmfConverter::PageCallback& page_done,
             const PdfToEmfConverter::DoneCallback& done) {
    settings_ = settings;
    max_pages_ = max_pages;
    page_done_ = page_done;
    done_ = done;
    if (!host_)
      Launch();
    ArmTimeout();
    // When sending fails, |done| runs before Start() returns.
    if (!host_->Send(
            new ChromeUtilityMsg_RenderPDFPagesToMetafiles(pdf, settings_))) {
      Finish("the utility process could not be started");
    }
  }

  // content::UtilityProcessHostClient:
  bool OnMessageReceived(const IPC::Message& message) override {
    bool handled = true;
    IPC_BEGIN_MESSAGE_MAP(Converter, message)
    IPC_MESSAGE_HANDLER(
        ChromeUtilityHostMsg_RenderPDFPagesToMetafiles_PageCount, OnPageCount)
    IPC_MESSAGE_HANDLER(ChromeUtilityHostMsg_RenderPDFPagesToMetafiles_PageDone,
                        OnPageDone)
    IPC_MESSAGE_UNHANDLED(handled = false)
    IPC_END_MESSAGE_MAP()
    if (message.dispatch_error())
      Finish("the utility process sent a malformed answer");
    return handled;
  }
  void OnProcessCrashed(int exit_code) override {
    ended_ = true;
    Finish("the utility process crashed (" + std::to_string(exit_code) + ")");
  }
  void OnProcessLaunchFailed() override {
    ended_ = true;
    Finish("the utility process could not be started");
  }

 private:
  ~Converter() override = default;

  void OnPageCount(int page_count) {
    // No job is running: this is an idle spare, or the answer came after Finish().
    if (done_ == nullptr)
      return;
    if (host_)
      result_.utility_pid = host_->GetProcessId();
    if (page_count <= 0) {
      Finish("the utility process could not load the document");
      return;
    }
    // 12 pages with a limit of 5 give 5; a document of 3 gives 3.
    page_count_ = std::min(page_count, max_pages_);
    RequestPage();
  }

  void RequestPage() {
    base::FileDescriptor output = CreateTemporaryFile();
    if (!output.is_valid()) {
      Finish("no temporary file for a page");
      return;
    }
    // Pushed before sending, since the page number is taken from the list: the third request makes
    // the size 3 and asks for 0-based page 2.
    result_.pages.push_back(output);
    ArmTimeout();
    if (!host_ ||
        !host_->Send(new ChromeUtilityMsg_RenderPDFPagesToMetafiles_GetPage(
            static_cast<int>(result_.pages.size()) - 1, output))) {
      Finish("the utility process went away");
    }
  }

  void OnPageDone(bool success, float scale_factor) {
    if (done_ == nullptr || result_.pages.empty())
      return;
    if (!success) {
      Finish("page " + std::to_string(result_.pages.size()) +
             " could not be rendered");
      return;
    }
    result_.scale_factors.push_back(scale_factor);
    // Runs before the next page is requested, so callbacks come in page order.
    if (page_done_) {
      page_done_(static_cast<int>(result_.pages.size()) - 1,
                 result_.pages.back());
    }
    if (static_cast<int>(result_.pages.size()) < page_count_) {
      RequestPage();
      return;
    }
    result_.success = true;
    Finish(std::string());
  }

  void ArmTimeout() {
    // Posted timeouts are not cancelled but outdated: if Start() arms number 1 and the first page
    // number 2, the first task finds 2 when it fires and does nothing. The task's reference keeps
    // the converter alive until then.
    const int generation = ++timeout_generation_;
    scoped_refptr<Converter> self(this);
    BrowserThread::PostDelayedTask(
        BrowserThread::IO, FROM_HERE,
        base::Bind(&RunFunction, std::function<void()>([self, generation] {
          if (self->timeout_generation_ == generation)
            self->Finish("the utility process did not answer");
        })),
        base::TimeDelta::FromMilliseconds(PdfToEmfConverter::kReplyTimeoutMs));
  }

  void Finish(const std::string& error) {
    // A null |done_| means no job is running, so a late timeout or crash cannot report twice, and
    // a crashed spare reports nothing.
    if (done_ == nullptr)
      return;
    ++timeout_generation_;
    if (!error.empty()) {
      LOG(ERROR) << "Printing: " << error;
      result_.success = false;
      result_.error = error;
      result_.pages.clear();
    }
    if (host_) {
      host_->Send(new ChromeUtilityMsg_RenderPDFPagesToMetafiles_Stop());
      host_->EndBatchMode();
    }
    // Cleared before the call, so a nested Finish() returns at once. A moved-from std::function is
    // not guaranteed to be empty, hence the explicit null.
    PdfToEmfConverter::DoneCallback done = std::move(done_);
    done_ = nullptr;
    // The client may be held by the host until the process ends; the
    // result does not wait for that.
    PdfToEmfConverter::Result result = std::move(result_);
    result_ = PdfToEmfConverter::Result();
    done(result);
  }

  PdfRenderSettings settings_;
  int max_pages_ = 0;
  bool ended_ = false;
  PdfToEmfConverter::PageCallback page_done_;
  PdfToEmfConverter::DoneCallback done_;
  // Goes null when the host is destroyed, which may happen before this object goes.
  base::WeakPtr<content::UtilityProcessHost> host_;
  PdfToEmfConverter::Result result_;
  int page_count_ = 0;
  int timeout_generation_ = 0;
};

// A utility process started ahead of a job (IO thread).
scoped_refptr<Converter>& Spare() {
  // Allocated once and not freed, so no destructor runs at exit.
  static auto* spare = new scoped_refptr<Converter>();
  return *spare;
}

void DropSpare(Converter* expected) {
  scoped_refptr<Converter>& spare = Spare();
  // Compares only the address, so |expected| may be gone already. Once a job has taken the spare,
  // the slot is null and nothing matches.
  if (spare.get() == expected) {
    spare->EndSpare();
    spare = nullptr;
  }
}

}  // namespace

// static
void PdfToEmfConverter::Warm() {
  PostTo(BrowserThread::IO, [] {
    scoped_refptr<Converter>& spare = Spare();
    // The spare in place keeps its own expiry; another Warm() does not extend it.
    if (spare && spare->usable())
      return;
    spare = new Converter();
    spare->Launch();
    // A raw pointer, so the expiry task does not keep alive a converter that a job has used up.
    Converter* raw = spare.get();
    BrowserThread::PostDelayedTask(
        BrowserThread::IO, FROM_HERE,
        base::Bind(&RunFunction,
                   std::function<void()>([raw] { DropSpare(raw); })),
        base::TimeDelta::FromMilliseconds(kSpareLifetimeMs));
  });
}

// static
void PdfToEmfConverter::Start(base::FileDescriptor pdf,
                              const PdfRenderSettings& settings,
                              int max_pages,
                              const PageCallback& page_done,
                              const DoneCallback& done) {
  // Uses the IO thread's spare without a lock, so this must run on that thread; Warm() posts
  // itself there.
  scoped_refptr<Converter> converter;
  scoped_refptr<Converter>& spare = Spare();
  if (spare && spare->usable())
    converter = spare;
  else
    converter = new Converter();
  // Emptied before the job starts, so a second job cannot take the same process; |converter| holds
  // the reference meanwhile.
  spare = nullptr;
  converter->Start(pdf, settings, max_pages, page_done, done);
}

}  // namespace printing
