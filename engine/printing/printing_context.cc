// Copyright (c) The qv authors.

#include "printing/printing_context.h"

#include <memory>

#include "base/logging.h"
#include "base/strings/utf_string_conversions.h"
#include "base/values.h"
#include "printing/units.h"
#include "ui/desktop/desktop.h"
#include "ui/desktop/desktop_printers.h"

namespace printing {

namespace {

// Pages a dialog range may name.
constexpr int kMaxRangePage = 1000000;

// Turns the desktop's printers and papers into PrintSettings, by one of three routes: the
// defaults, the user's answer to the print dialog, or a dictionary of job settings. Each route
// picks a printer and a paper and passes them to ApplyPrinter, which works out the page geometry;
// the last two also read page ranges through ReadRanges. They build the new settings in a local
// copy and store it only on success, so a refused choice leaves the earlier settings in place. An
// open dialog is remembered by its id, which Cancel and the destructor use to close it.
bool ReadRanges(const base::ListValue& list,
                int page_count,
                std::vector<PageRange>* ranges) {
  if (list.GetSize() > 1000)
    return false;
  for (size_t i = 0; i < list.GetSize(); ++i) {
    int from = 0, to = 0;
    const base::ListValue* pair = nullptr;
    const base::DictionaryValue* dict = nullptr;
    // A range comes either as a pair [from, to] or as a dictionary with "from" and "to"; one
    // malformed entry fails the whole list.
    if (list.GetList(i, &pair)) {
      if (pair->GetSize() != 2 || !pair->GetInteger(0, &from) ||
          !pair->GetInteger(1, &to)) {
        return false;
      }
    } else if (list.GetDictionary(i, &dict)) {
      if (!dict->GetInteger("from", &from) || !dict->GetInteger("to", &to))
        return false;
    } else {
      return false;
    }
    if (from < 1 || to < from || to > kMaxRangePage)
      return false;
    // A range that starts past the end is dropped, but one that only ends past it is kept whole.
    // With 5 pages, 6-7 is skipped and 3-9 goes on. A count of 0 means unknown and drops nothing.
    if (page_count > 0 && from > page_count)
      continue;
    // Input counts pages from 1, PageRange from 0: 3-9 is stored as 2 to 8.
    ranges->push_back(PageRange{from - 1, to - 1});
  }
  return true;
}

}  // namespace

PrintingContext::PrintingContext() = default;

PrintingContext::~PrintingContext() {
  Cancel();
}

// static
void PrintingContext::ApplyPrinter(const ui::DesktopPrinter& printer,
                                   const ui::DesktopPaper& paper,
                                   PrintSettings* settings) {
  const int dpi = printer.dpi;
  // Paper is measured in microns and the settings in device pixels: 210000 microns at 300 dpi make
  // about 2480 pixels.
  const gfx::Size paper_size(
      ConvertUnit(paper.width_um, kMicronsPerInch, dpi),
      ConvertUnit(paper.height_um, kMicronsPerInch, dpi));
  // The printer marks all but an eighth of an inch at each edge; content
  // keeps 0.4 inch (about a centimetre) from the edges.
  const int unprintable = dpi / 8;
  // The division is in whole pixels: 300 dpi gives 37, so a paper 2480 wide keeps 2480 - 74 = 2406
  // printable.
  settings->set_dpi(dpi);
  settings->SetPrinterPrintableArea(
      paper_size,
      gfx::Rect(unprintable, unprintable, paper_size.width() - 2 * unprintable,
                paper_size.height() - 2 * unprintable),
      ConvertUnit(0.4, 1, dpi));
  settings->set_device_name(printer.name);
  settings->set_paper_name(paper.name);
}

PrintingContext::Result PrintingContext::UseDefaultSettings() {
  // Cleared before the lookup, so without a default printer no earlier choice remains. The paper
  // is the first in the printer's list, which must not be empty.
  settings_.Clear();
  const ui::DesktopPrinter* printer = ui::DesktopPrinters::Get().Default();
  if (!printer)
    return FAILED;
  ApplyPrinter(*printer, printer->papers.front(), &settings_);
  return OK;
}

// static
PrintingContext::Result PrintingContext::ApplyDialogAnswer(
    const base::Value& answer,
    int page_count,
    PrintSettings* settings) {
  const base::DictionaryValue* dict = nullptr;
  // An answer that is not a dictionary counts as the user backing out, not as an error.
  if (!answer.GetAsDictionary(&dict))
    return CANCEL;
  bool cancel = false;
  if (dict->GetBoolean("cancel", &cancel) && cancel)
    return CANCEL;
  const ui::DesktopPrinters& printers = ui::DesktopPrinters::Get();
  const ui::DesktopPrinter* printer = printers.Default();
  std::string name;
  // Without a "printer" string the default printer stands; a name that Find does not know fails
  // rather than falling back to it.
  if (dict->GetString("printer", &name))
    printer = printers.Find(name);
  if (!printer) {
    LOG(ERROR) << "The print dialog chose no known printer";
    return FAILED;
  }
  const ui::DesktopPaper* paper = &printer->papers.front();
  std::string paper_name;
  if (dict->GetString("paper", &paper_name))
    paper = printer->FindPaper(paper_name);
  if (!paper) {
    LOG(ERROR) << "The print dialog chose a paper the printer lacks";
    return FAILED;
  }
  PrintSettings chosen = *settings;
  ApplyPrinter(*printer, *paper, &chosen);
  std::vector<PageRange> ranges;
  const base::ListValue* pages = nullptr;
  // A missing "pages" key leaves the ranges empty and goes on, while a list that yields no range,
  // even an empty one, cancels the job.
  if (dict->GetList("pages", &pages)) {
    if (!ReadRanges(*pages, page_count, &ranges))
      return FAILED;
    // Every range beyond the document: nothing to print.
    if (ranges.empty())
      return CANCEL;
  }
  chosen.set_ranges(ranges);
  int copies = 1;
  // A missing count leaves 1 copy; a given one must lie in 1 to 99.
  if (dict->GetInteger("copies", &copies) && (copies < 1 || copies > 99))
    return FAILED;
  chosen.set_copies(copies);
  *settings = chosen;
  return OK;
}

void PrintingContext::AskUserForSettings(int owner_window,
                                         int expected_pages,
                                         bool has_selection,
                                         bool is_scripted,
                                         const ResultCallback& callback) {
  // A dpi of 0 means no printer has been applied yet. The defaults are loaded first because the
  // dialog is filled from settings_; if that fails, the callback runs before this method returns.
  if (settings_.dpi() == 0 && UseDefaultSettings() != OK) {
    callback(FAILED);
    return;
  }
  auto fields = std::make_unique<base::DictionaryValue>();
  auto names = std::make_unique<base::ListValue>();
  for (const ui::DesktopPrinter& printer :
       ui::DesktopPrinters::Get().printers()) {
    names->AppendString(printer.name);
  }
  fields->Set("printers", std::move(names));
  fields->SetString("printer", settings_.device_name());
  fields->SetString("paper", settings_.paper_name());
  fields->SetInteger("page_count", expected_pages);
  fields->SetBoolean("has_selection", has_selection);
  fields->SetBoolean("scripted", is_scripted);
  ui::Desktop* desktop = ui::Desktop::Get();
  // The desktop outlives no dialog of its own; the callback may outlive
  // this context, so it only touches what it holds.
  PrintSettings* settings = &settings_;
  // These pointers lead into this context, so it must live as long as the dialog can answer.
  // PrinterQuery sees to that: its callback holds a reference to the query, which owns the
  // context.
  int* dialog_id = &dialog_id_;
  const int page_count = expected_pages;
  dialog_id_ = desktop->OpenDialog(
      "print", owner_window, std::move(fields),
      [settings, dialog_id, page_count, callback](const base::Value& answer) {
        *dialog_id = 0;
        // The id is already 0 here, so a Cancel brought on by the callback does not close the
        // dialog being answered. The settings are written before the callback runs, so FinishOnUI
        // copies the new choice.
        callback(ApplyDialogAnswer(answer, page_count, settings));
      });
}

void PrintingContext::Cancel() {
  if (!dialog_id_ || !ui::Desktop::HasInstance())
    return;
  // The id is cleared before the close, so a nested Cancel finds nothing to do.
  const int id = dialog_id_;
  dialog_id_ = 0;
  ui::Desktop::Get()->CloseDialog(id);
}

PrintingContext::Result PrintingContext::UpdatePrintSettings(
    const base::DictionaryValue& job_settings) {
  const ui::DesktopPrinters& printers = ui::DesktopPrinters::Get();
  const ui::DesktopPrinter* printer = printers.Default();
  std::string name;
  if (job_settings.GetString("deviceName", &name))
    printer = printers.Find(name);
  if (!printer)
    return FAILED;
  const ui::DesktopPaper* paper = &printer->papers.front();
  std::string paper_name;
  if (job_settings.GetString("paper", &paper_name))
    paper = printer->FindPaper(paper_name);
  if (!paper)
    return FAILED;
  // Starts from fresh settings: what the dictionary leaves out does not carry over from an earlier
  // call.
  PrintSettings settings;
  ApplyPrinter(*printer, *paper, &settings);
  const base::ListValue* ranges_list = nullptr;
  std::vector<PageRange> ranges;
  // The page count is not known here, so 0 is passed and no range is dropped for lying past the
  // end. Unlike in the dialog's answer, an empty list is accepted.
  if (job_settings.GetList("pageRange", &ranges_list) &&
      !ReadRanges(*ranges_list, 0, &ranges)) {
    return FAILED;
  }
  settings.set_ranges(ranges);
  bool flag = false;
  // Each optional value is set only when its key holds the right type; otherwise the PrintSettings
  // default stays.
  if (job_settings.GetBoolean("shouldPrintBackgrounds", &flag))
    settings.set_should_print_backgrounds(flag);
  if (job_settings.GetBoolean("headerFooterEnabled", &flag))
    settings.set_display_header_footer(flag);
  base::string16 text;
  if (job_settings.GetString("title", &text))
    settings.set_title(text);
  if (job_settings.GetString("url", &text))
    settings.set_url(text);
  settings_ = settings;
  return OK;
}

}  // namespace printing
