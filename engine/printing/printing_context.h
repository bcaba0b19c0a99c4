// Copyright (c) The qv authors.
// The printer and its system dialog for one query (UI thread): the
// desktop model's printers and its "print" dialog.

#ifndef PRINTING_PRINTING_CONTEXT_H_
#define PRINTING_PRINTING_CONTEXT_H_

#include <functional>
#include <memory>

#include "printing/print_settings.h"

namespace base {
class DictionaryValue;
class Value;
}  // namespace base

namespace ui {
struct DesktopPaper;
struct DesktopPrinter;
}  // namespace ui

namespace printing {

class PrintingContext {
 public:
  enum Result { OK, CANCEL, FAILED };
  using ResultCallback = std::function<void(Result)>;

  PrintingContext();
  ~PrintingContext();
  PrintingContext(const PrintingContext&) = delete;
  PrintingContext& operator=(const PrintingContext&) = delete;

  // The default printer with its default paper.
  Result UseDefaultSettings();
  // Opens the print dialog over |owner_window| (0: none); |callback| gets
  // the user's choice. |expected_pages| is shown in the dialog.
  void AskUserForSettings(int owner_window,
                          int expected_pages,
                          bool has_selection,
                          bool is_scripted,
                          const ResultCallback& callback);
  // Job settings a renderer sends: "deviceName", "paper", "pageRange"
  // ([{"from", "to"}], 1-based), "shouldPrintBackgrounds",
  // "headerFooterEnabled", "title", "url". Anything out of range fails.
  Result UpdatePrintSettings(const base::DictionaryValue& job_settings);
  // Closes an open dialog without an answer.
  void Cancel();

  const PrintSettings& settings() const { return settings_; }

  // The user's answer to the print dialog applied to |settings| (exposed
  // for tests).
  static Result ApplyDialogAnswer(const base::Value& answer,
                                  int page_count,
                                  PrintSettings* settings);
  static void ApplyPrinter(const ui::DesktopPrinter& printer,
                           const ui::DesktopPaper& paper,
                           PrintSettings* settings);

 private:
  PrintSettings settings_;
  int dialog_id_ = 0;
};

}  // namespace printing

#endif  // PRINTING_PRINTING_CONTEXT_H_
