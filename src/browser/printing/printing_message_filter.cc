// Copyright (c) The qv authors.

#include "src/browser/printing/printing_message_filter.h"

#include <memory>

#include "base/bind.h"
#include "base/logging.h"
#include "base/values.h"
#include "ipc/ipc_message_macros.h"
#include "printing/print_job_manager.h"
#include "printing/printed_sections.h"
#include "printing/printer_query.h"

namespace qv {

namespace {

void RenderParamsFromQuery(const printing::PrinterQuery& query,
                           PrintMsg_PrintPages_Params* params) {
  printing::PrinterQuery::RenderParamsFromPrintSettings(query.settings(),
                                                        &params->params);
  params->params.document_cookie = query.cookie();
  params->pages = printing::PageRange::GetPages(query.settings().ranges());
}

}  // namespace

PrintingMessageFilter::PrintingMessageFilter(int render_process_id)
    : content::BrowserMessageFilter(PrintMsgStart),
      render_process_id_(render_process_id) {
  printing::PrintJobManager* manager = printing::PrintJobManager::Get();
  queue_ = manager ? manager->queue() : new printing::PrintQueriesQueue();
}

PrintingMessageFilter::~PrintingMessageFilter() = default;

// static
bool PrintingMessageFilter::IsAcceptableRequest(
    const PrintHostMsg_ScriptedPrint_Params& params) {
  return params.cookie >= 0 && params.expected_pages_count >= 0 &&
         params.expected_pages_count <= kMaxExpectedPages;
}

void PrintingMessageFilter::OnChannelClosing() {
  printing::PrintedSections::RemoveProcess(render_process_id_);
}

bool PrintingMessageFilter::OnMessageReceived(const IPC::Message& message) {
  current_routing_id_ = message.routing_id();
  bool handled = true;
  IPC_BEGIN_MESSAGE_MAP(PrintingMessageFilter, message)
  IPC_MESSAGE_HANDLER(PrintHostMsg_DuplicateSection, OnDuplicateSection)
  IPC_MESSAGE_HANDLER(PrintHostMsg_IsPrintingEnabled, OnIsPrintingEnabled)
  IPC_MESSAGE_HANDLER_DELAY_REPLY(PrintHostMsg_GetDefaultPrintSettings,
                                  OnGetDefaultPrintSettings)
  IPC_MESSAGE_HANDLER_DELAY_REPLY(PrintHostMsg_ScriptedPrint, OnScriptedPrint)
  IPC_MESSAGE_HANDLER_DELAY_REPLY(PrintHostMsg_UpdatePrintSettings,
                                  OnUpdatePrintSettings)
  IPC_MESSAGE_UNHANDLED(handled = false)
  IPC_END_MESSAGE_MAP()
  return handled;
}

void PrintingMessageFilter::OnDuplicateSection(
    const base::SharedMemoryHandle& renderer_handle,
    int32_t* browser_handle) {
  // The descriptor came with the message: it is the browser's own now.
  *browser_handle =
      printing::PrintedSections::Register(render_process_id_, renderer_handle);
}

void PrintingMessageFilter::OnIsPrintingEnabled(bool* is_enabled) {
  *is_enabled = true;
}

void PrintingMessageFilter::OnGetDefaultPrintSettings(IPC::Message* reply_msg) {
  scoped_refptr<printing::PrinterQuery> query = queue_->PopPrinterQuery(0);
  if (!query)
    query = queue_->CreatePrinterQuery(render_process_id_, current_routing_id_);
  scoped_refptr<PrintingMessageFilter> self(this);
  query->GetSettings(
      printing::PrinterQuery::DEFAULTS, 0, false, printing::DEFAULT_MARGINS,
      false,
      base::Bind(&PrintingMessageFilter::OnGetDefaultPrintSettingsReply, self,
                 query, reply_msg));
}

void PrintingMessageFilter::OnGetDefaultPrintSettingsReply(
    scoped_refptr<printing::PrinterQuery> query,
    IPC::Message* reply_msg) {
  PrintMsg_Print_Params params;
  if (query->last_status() != printing::PrintingContext::OK) {
    params.Reset();
  } else {
    printing::PrinterQuery::RenderParamsFromPrintSettings(query->settings(),
                                                          &params);
    params.document_cookie = query->cookie();
  }
  PrintHostMsg_GetDefaultPrintSettings::WriteReplyParams(reply_msg, params);
  Send(reply_msg);
  if (query->cookie() && query->settings().dpi())
    queue_->QueuePrinterQuery(query.get());
  else
    query->StopWorker();
}

void PrintingMessageFilter::OnScriptedPrint(
    const PrintHostMsg_ScriptedPrint_Params& params,
    IPC::Message* reply_msg) {
  if (!IsAcceptableRequest(params)) {
    LOG(ERROR) << "Printing: a print request out of range was refused";
    reply_msg->set_reply_error();
    Send(reply_msg);
    BadMessageReceived();
    return;
  }
  scoped_refptr<printing::PrinterQuery> query =
      queue_->PopPrinterQuery(params.cookie);
  if (!query)
    query = queue_->CreatePrinterQuery(render_process_id_, current_routing_id_);
  scoped_refptr<PrintingMessageFilter> self(this);
  query->GetSettings(printing::PrinterQuery::ASK_USER,
                     params.expected_pages_count, params.has_selection,
                     params.margin_type, params.is_scripted,
                     base::Bind(&PrintingMessageFilter::OnScriptedPrintReply,
                                self, query, reply_msg));
}

void PrintingMessageFilter::OnScriptedPrintReply(
    scoped_refptr<printing::PrinterQuery> query,
    IPC::Message* reply_msg) {
  PrintMsg_PrintPages_Params params;
  if (query->last_status() != printing::PrintingContext::OK ||
      !query->settings().dpi()) {
    params.Reset();
  } else {
    RenderParamsFromQuery(*query, &params);
  }
  PrintHostMsg_ScriptedPrint::WriteReplyParams(reply_msg, params);
  Send(reply_msg);
  if (params.params.dpi && params.params.document_cookie)
    queue_->QueuePrinterQuery(query.get());
  else
    query->StopWorker();
}

void PrintingMessageFilter::OnUpdatePrintSettings(
    int document_cookie,
    const base::DictionaryValue& job_settings,
    IPC::Message* reply_msg) {
  std::unique_ptr<base::DictionaryValue> new_settings(job_settings.DeepCopy());
  scoped_refptr<printing::PrinterQuery> query =
      queue_->PopPrinterQuery(document_cookie);
  if (!query) {
    int host_id = -1, routing_id = -1;
    if (!new_settings->GetInteger("previewInitiatorHostId", &host_id) ||
        !new_settings->GetInteger("previewInitiatorRoutingId", &routing_id)) {
      host_id = routing_id = -1;
    }
    // A renderer names only its own views as the dialog's owner.
    if (host_id != -1 &&
        (host_id != render_process_id_ || routing_id != current_routing_id_)) {
      LOG(ERROR) << "Printing: settings naming another renderer's view";
      PrintMsg_PrintPages_Params params;
      PrintHostMsg_UpdatePrintSettings::WriteReplyParams(reply_msg, params,
                                                         false);
      Send(reply_msg);
      return;
    }
    query = queue_->CreatePrinterQuery(host_id, routing_id);
  }
  scoped_refptr<PrintingMessageFilter> self(this);
  query->SetSettings(
      std::move(new_settings),
      base::Bind(&PrintingMessageFilter::OnUpdatePrintSettingsReply, self,
                 query, reply_msg));
}

void PrintingMessageFilter::OnUpdatePrintSettingsReply(
    scoped_refptr<printing::PrinterQuery> query,
    IPC::Message* reply_msg) {
  PrintMsg_PrintPages_Params params;
  if (query->last_status() != printing::PrintingContext::OK)
    params.Reset();
  else
    RenderParamsFromQuery(*query, &params);
  PrintHostMsg_UpdatePrintSettings::WriteReplyParams(
      reply_msg, params,
      query->last_status() == printing::PrintingContext::CANCEL);
  Send(reply_msg);
  if (query->cookie() && query->settings().dpi())
    queue_->QueuePrinterQuery(query.get());
  else
    query->StopWorker();
}

}  // namespace qv
