// Copyright (c) The qv authors.
// Answers a renderer's print-settings requests on the IO thread, through
// the printer queries that wait in the print job manager's queue.

#ifndef QV_SRC_BROWSER_PRINTING_PRINTING_MESSAGE_FILTER_H_
#define QV_SRC_BROWSER_PRINTING_PRINTING_MESSAGE_FILTER_H_

#include "base/memory/ref_counted.h"
#include "base/memory/shared_memory.h"
#include "content/public/browser/browser_message_filter.h"
#include "printing/common/print_messages.h"

namespace base {
class DictionaryValue;
}

namespace printing {
class PrinterQuery;
class PrintQueriesQueue;
}  // namespace printing

namespace qv {

class PrintingMessageFilter : public content::BrowserMessageFilter {
 public:
  explicit PrintingMessageFilter(int render_process_id);

  bool OnMessageReceived(const IPC::Message& message) override;
  void OnChannelClosing() override;

  // Requests a renderer may make; others are refused (exposed for tests).
  static constexpr int kMaxExpectedPages = 100000;
  static bool IsAcceptableRequest(
      const PrintHostMsg_ScriptedPrint_Params& params);

 private:
  ~PrintingMessageFilter() override;

  void OnDuplicateSection(const base::SharedMemoryHandle& renderer_handle,
                          int32_t* browser_handle);
  void OnIsPrintingEnabled(bool* is_enabled);
  void OnGetDefaultPrintSettings(IPC::Message* reply_msg);
  void OnGetDefaultPrintSettingsReply(scoped_refptr<printing::PrinterQuery> q,
                                      IPC::Message* reply_msg);
  void OnScriptedPrint(const PrintHostMsg_ScriptedPrint_Params& params,
                       IPC::Message* reply_msg);
  void OnScriptedPrintReply(scoped_refptr<printing::PrinterQuery> query,
                            IPC::Message* reply_msg);
  void OnUpdatePrintSettings(int document_cookie,
                             const base::DictionaryValue& job_settings,
                             IPC::Message* reply_msg);
  void OnUpdatePrintSettingsReply(scoped_refptr<printing::PrinterQuery> query,
                                  IPC::Message* reply_msg);

  const int render_process_id_;
  scoped_refptr<printing::PrintQueriesQueue> queue_;
  // The routing id of the message being handled.
  int current_routing_id_ = -2;
};

}  // namespace qv

#endif  // QV_SRC_BROWSER_PRINTING_PRINTING_MESSAGE_FILTER_H_
