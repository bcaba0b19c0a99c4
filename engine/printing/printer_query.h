// Copyright (c) The qv authors.
// One renderer's request for print settings: the default printer, or the
// user's choice in the print dialog. Made and used on the IO thread; the
// printer and its dialog are worked on the UI thread (where the desktop
// lives), and the callback comes back on IO.

#ifndef PRINTING_PRINTER_QUERY_H_
#define PRINTING_PRINTER_QUERY_H_

#include <memory>

#include "base/callback.h"
#include "base/memory/ref_counted.h"
#include "printing/common/print_messages.h"
#include "printing/print_settings.h"
#include "printing/printing_context.h"

namespace base {
class DictionaryValue;
}

namespace printing {

class PrinterQuery : public base::RefCountedThreadSafe<PrinterQuery> {
 public:
  enum GetSettingsAskParam { DEFAULTS, ASK_USER };

  PrinterQuery(int render_process_id, int render_view_id);

  // Done runs on the IO thread.
  void GetSettings(GetSettingsAskParam ask_user_for_settings,
                   int expected_page_count,
                   bool has_selection,
                   MarginType margin_type,
                   bool is_scripted,
                   const base::Closure& callback);
  void SetSettings(std::unique_ptr<base::DictionaryValue> new_settings,
                   const base::Closure& callback);
  // The query is done with: a dialog still open is closed.
  void StopWorker();

  int cookie() const { return cookie_; }
  PrintingContext::Result last_status() const { return last_status_; }
  const PrintSettings& settings() const { return settings_; }
  bool is_callback_pending() const { return !callback_.is_null(); }
  int render_process_id() const { return render_process_id_; }
  int render_view_id() const { return render_view_id_; }

  // The settings as the renderer gets them (cookie 0).
  static void RenderParamsFromPrintSettings(const PrintSettings& settings,
                                            PrintMsg_Print_Params* params);

 private:
  friend class base::RefCountedThreadSafe<PrinterQuery>;
  ~PrinterQuery();

  // UI thread.
  void AskOnUI(GetSettingsAskParam ask,
               int expected_page_count,
               bool has_selection,
               bool is_scripted);
  void UpdateOnUI(std::unique_ptr<base::DictionaryValue> settings);
  void FinishOnUI(PrintingContext::Result result);
  // IO thread.
  void Finished(PrintingContext::Result result, const PrintSettings& settings);

  const int render_process_id_;
  const int render_view_id_;
  // Lives and dies on the UI thread.
  PrintingContext* context_;
  PrintSettings settings_;
  PrintingContext::Result last_status_ = PrintingContext::FAILED;
  int cookie_ = 0;
  base::Closure callback_;
};

}  // namespace printing

#endif  // PRINTING_PRINTER_QUERY_H_
