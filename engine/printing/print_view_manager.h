// Copyright (c) The qv authors.
// The browser's side of printing one web contents: asks its renderer to
// print (PrintPages), gathers the printed document (DidPrintPage) and hands
// it to a print job, then tells the renderer the job ended (PrintingDone).
// Attached to every shell window's contents; UI thread.

#ifndef PRINTING_PRINT_VIEW_MANAGER_H_
#define PRINTING_PRINT_VIEW_MANAGER_H_

#include <memory>
#include <set>
#include <string>

#include "content/public/browser/web_contents_observer.h"
#include "printing/common/print_messages.h"
#include "printing/print_job.h"
#include "printing/print_settings.h"

namespace printing {

class PrintViewManager : public content::WebContentsObserver {
 public:
  // Attaches a manager to |contents| unless it has one.
  static void CreateForWebContents(content::WebContents* contents);
  static PrintViewManager* FromWebContents(content::WebContents* contents);

  // The browser's print request: the renderer prints its page.
  bool PrintNow();
  // The window print dialogs open over (a desktop window id; 0: none).
  void set_owner_window_id(int id) { owner_window_id_ = id; }
  int owner_window_id() const { return owner_window_id_; }
  // Blocks or allows the page's own window.print().
  void SetScriptedPrintingBlocked(bool blocked);

  // content::WebContentsObserver:
  bool OnMessageReceived(const IPC::Message& message) override;
  void RenderProcessGone(base::TerminationStatus status) override;
  void WebContentsDestroyed() override;

 private:
  explicit PrintViewManager(content::WebContents* contents);
  ~PrintViewManager() override;

  void OnDidGetPrintedPagesCount(int cookie, int number_pages);
  void OnDidGetDocumentCookie(int cookie);
  void OnDidShowPrintDialog();
  void OnDidPrintPage(const PrintHostMsg_DidPrintPage_Params& params);
  void OnShowInvalidPrinterSettingsError();
  void OnPrintingFailed(int cookie);

  void BadMessage(uint32_t type);
  void ReleaseDocument();
  void FailDocument(const std::string& error);
  void OnJobDone(int cookie, const PrintJobResult& result);

  int owner_window_id_ = 0;
  int cookie_ = 0;
  // The document being gathered.
  bool have_settings_ = false;
  PrintSettings settings_;
  std::string document_;
  std::set<int> expected_pages_;
  std::set<int> received_pages_;
};

}  // namespace printing

#endif  // PRINTING_PRINT_VIEW_MANAGER_H_
