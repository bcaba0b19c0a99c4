// Copyright (c) The qv authors.

#include "printing/printer_query.h"

#include <atomic>

#include "base/strings/utf_string_conversions.h"
#include "base/values.h"
#include "content/public/browser/render_view_host.h"
#include "content/public/browser/web_contents.h"
#include "printing/closure_util.h"
#include "printing/print_view_manager.h"

namespace printing {

namespace {

using content::BrowserThread;

// Gets print settings for a request on the IO thread by doing the printer work on the UI thread.
// GetSettings or SetSettings stores the callback and posts to AskOnUI or UpdateOnUI; these lead to
// FinishOnUI, which posts a copy of the settings back to Finished, and that publishes the result
// and runs the callback. A stored callback marks the query busy, so one request runs at a time.
// The tasks that carry a request hold a reference, which keeps the query and its context alive
// across the thread hops.
int NewCookie() {
  static std::atomic<int> next{1};
  int cookie = next.fetch_add(1);
  // The atomic counter wraps to a negative value after the highest int; starting over keeps
  // cookies above 0, which stands for no cookie yet.
  if (cookie <= 0) {
    next.store(2);
    cookie = 1;
  }
  return cookie;
}

// Each lookup may come up empty, as when the view has gone since the request was made; the dialog
// then opens with owner 0, over no window.
int OwnerWindowFor(int render_process_id, int render_view_id) {
  content::RenderViewHost* host =
      content::RenderViewHost::FromID(render_process_id, render_view_id);
  content::WebContents* contents =
      host ? content::WebContents::FromRenderViewHost(host) : nullptr;
  PrintViewManager* manager =
      contents ? PrintViewManager::FromWebContents(contents) : nullptr;
  return manager ? manager->owner_window_id() : 0;
}

}  // namespace

PrinterQuery::PrinterQuery(int render_process_id, int render_view_id)
    : render_process_id_(render_process_id),
      render_view_id_(render_view_id),
      context_(new PrintingContext()) {}

PrinterQuery::~PrinterQuery() {
  // The context's destructor may have to close an open dialog, so it belongs on the UI thread:
  // deleted at once when already there, otherwise by a posted task.
  if (BrowserThread::CurrentlyOn(BrowserThread::UI) ||
      !BrowserThread::DeleteSoon(BrowserThread::UI, FROM_HERE, context_)) {
    // No UI thread any more: the desktop has gone with it.
    if (!BrowserThread::IsThreadInitialized(BrowserThread::UI) ||
        BrowserThread::CurrentlyOn(BrowserThread::UI)) {
      delete context_;
    }
  }
}

// static
void PrinterQuery::RenderParamsFromPrintSettings(
    const PrintSettings& settings,
    PrintMsg_Print_Params* params) {
  params->page_size = settings.physical_size();
  params->content_size = settings.content_area().size();
  params->printable_area = settings.printable_area();
  params->margin_top = settings.content_area().y();
  params->margin_left = settings.content_area().x();
  params->dpi = settings.dpi();
  params->min_shrink = settings.min_shrink();
  params->max_shrink = settings.max_shrink();
  params->desired_dpi = settings.desired_dpi();
  // The cookie belongs to the query, not to its settings; see cookie().
  params->document_cookie = 0;
  params->selection_only = settings.selection_only();
  params->supports_alpha_blend = settings.supports_alpha_blend();
  params->should_print_backgrounds = settings.should_print_backgrounds();
  params->display_header_footer = settings.display_header_footer();
  params->title = settings.title();
  params->url = settings.url();
}

void PrinterQuery::GetSettings(GetSettingsAskParam ask_user_for_settings,
                               int expected_page_count,
                               bool has_selection,
                               MarginType margin_type,
                               bool is_scripted,
                               const base::Closure& callback) {
  if (!callback_.is_null()) {
    // One request at a time: the second fails at once.
    PostTo(BrowserThread::IO, [callback] { callback.Run(); });
    return;
  }
  callback_ = callback;
  scoped_refptr<PrinterQuery> self(this);
  if (!PostTo(BrowserThread::UI,
              [self, ask_user_for_settings, expected_page_count, has_selection,
               is_scripted] {
                self->AskOnUI(ask_user_for_settings, expected_page_count,
                              has_selection, is_scripted);
              })) {
    // When the post fails, the callback runs from here, before GetSettings returns.
    Finished(PrintingContext::FAILED, PrintSettings());
  }
}

void PrinterQuery::SetSettings(
    std::unique_ptr<base::DictionaryValue> new_settings,
    const base::Closure& callback) {
  if (!callback_.is_null()) {
    PostTo(BrowserThread::IO, [callback] { callback.Run(); });
    return;
  }
  callback_ = callback;
  scoped_refptr<PrinterQuery> self(this);
  // A lambda that captures a unique_ptr cannot be copied; the shared_ptr keeps it copyable, and
  // UpdateOnUI gets a deep copy of its own.
  std::shared_ptr<base::DictionaryValue> shared(std::move(new_settings));
  if (!PostTo(BrowserThread::UI, [self, shared] {
        self->UpdateOnUI(
            std::unique_ptr<base::DictionaryValue>(shared->DeepCopy()));
      })) {
    Finished(PrintingContext::FAILED, PrintSettings());
  }
}

void PrinterQuery::StopWorker() {
  scoped_refptr<PrinterQuery> self(this);
  // The context's dialog id is used on the UI thread, so the cancel goes there too.
  PostTo(BrowserThread::UI, [self] { self->context_->Cancel(); });
}

void PrinterQuery::AskOnUI(GetSettingsAskParam ask,
                           int expected_page_count,
                           bool has_selection,
                           bool is_scripted) {
  if (ask == DEFAULTS) {
    FinishOnUI(context_->UseDefaultSettings());
    return;
  }
  scoped_refptr<PrinterQuery> self(this);
  context_->AskUserForSettings(
      OwnerWindowFor(render_process_id_, render_view_id_), expected_page_count,
      has_selection, is_scripted,
      [self](PrintingContext::Result result) { self->FinishOnUI(result); });
}

void PrinterQuery::UpdateOnUI(std::unique_ptr<base::DictionaryValue> settings) {
  FinishOnUI(context_->UpdatePrintSettings(*settings));
}

void PrinterQuery::FinishOnUI(PrintingContext::Result result) {
  scoped_refptr<PrinterQuery> self(this);
  // Copied on this thread, so that Finished need not read the context from IO.
  PrintSettings settings = context_->settings();
  PostTo(BrowserThread::IO,
         [self, result, settings] { self->Finished(result, settings); });
}

void PrinterQuery::Finished(PrintingContext::Result result,
                            const PrintSettings& settings) {
  last_status_ = result;
  if (result == PrintingContext::OK) {
    settings_ = settings;
    // A query keeps its first cookie through later requests; until one succeeds it stays at 0.
    if (cookie_ == 0)
      cookie_ = NewCookie();
  }
  // Cleared before it runs, so the callback can start another request on this query.
  base::Closure callback = callback_;
  callback_.Reset();
  if (!callback.is_null())
    callback.Run();
}

}  // namespace printing
