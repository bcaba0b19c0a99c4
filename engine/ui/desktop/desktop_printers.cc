// Copyright (c) The qv authors.

#include "ui/desktop/desktop_printers.h"

#include <stdlib.h>
#include <unistd.h>

#include <memory>

#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "base/json/json_reader.h"
#include "base/logging.h"
#include "base/values.h"

namespace ui {

namespace {

constexpr int kMaxPrinters = 64;
constexpr int kMaxPaperUm = 10 * 1000 * 1000;  // 10 m a side.

DesktopPrinter BuiltInPrinter() {
  DesktopPrinter printer;
  printer.name = "Virtual PDF Printer";
  printer.papers = {{"A4", 210000, 297000}, {"Letter", 215900, 279400}};
  printer.dpi = 300;
  const char* tmp = getenv("TMPDIR");
  printer.output = std::string(tmp && *tmp ? tmp : "/tmp") + "/qv-print-" +
                   std::to_string(getpid()) + "-{job}.pdf";
  return printer;
}

DesktopPrinters* Load() {
  auto* printers = new DesktopPrinters();
  const char* path = getenv("QV_PRINTERS");
  if (path && *path) {
    std::string json, error;
    if (!base::ReadFileToStringWithMaxSize(base::FilePath(path), &json,
                                           1024 * 1024) ||
        !DesktopPrinters::Parse(json, printers, &error)) {
      LOG(ERROR) << "Printers file " << path
                 << " ignored: " << (error.empty() ? "cannot be read" : error);
      *printers = DesktopPrinters();
    } else {
      return printers;
    }
  }
  DesktopPrinters::Parse("{}", printers, nullptr);
  return printers;
}

}  // namespace

const DesktopPaper* DesktopPrinter::FindPaper(const std::string& name) const {
  for (const DesktopPaper& paper : papers) {
    if (paper.name == name)
      return &paper;
  }
  return nullptr;
}

std::string DesktopPrinter::OutputPathForJob(int job_id) const {
  std::string path = output;
  size_t at = path.find("{job}");
  if (at != std::string::npos)
    path.replace(at, 5, std::to_string(job_id));
  return path;
}

// static
const DesktopPrinters& DesktopPrinters::Get() {
  static const DesktopPrinters* printers = Load();
  return *printers;
}

// static
bool DesktopPrinters::Parse(const std::string& json,
                            DesktopPrinters* out,
                            std::string* error) {
  std::string ignored;
  if (!error)
    error = &ignored;
  *out = DesktopPrinters();
  std::unique_ptr<base::Value> root = base::JSONReader::Read(json);
  const base::DictionaryValue* dict = nullptr;
  if (!root || !root->GetAsDictionary(&dict)) {
    *error = "expected {\"printers\": [...]}";
    return false;
  }
  const base::ListValue* list = nullptr;
  if (!dict->GetList("printers", &list)) {
    out->printers_.push_back(BuiltInPrinter());
    return true;
  }
  if (list->GetSize() == 0 || list->GetSize() > kMaxPrinters) {
    *error = "between 1 and 64 printers";
    return false;
  }
  for (size_t i = 0; i < list->GetSize(); ++i) {
    const base::DictionaryValue* entry = nullptr;
    DesktopPrinter printer;
    if (!list->GetDictionary(i, &entry) ||
        !entry->GetString("name", &printer.name) || printer.name.empty() ||
        !entry->GetString("output", &printer.output) ||
        printer.output.empty()) {
      *error = "printer " + std::to_string(i) + " needs a name and an output";
      return false;
    }
    entry->GetInteger("dpi", &printer.dpi);
    if (printer.dpi < 72 || printer.dpi > 2400) {
      *error = "printer " + printer.name + ": dpi from 72 to 2400";
      return false;
    }
    const base::ListValue* papers = nullptr;
    if (entry->GetList("papers", &papers)) {
      for (size_t p = 0; p < papers->GetSize(); ++p) {
        const base::DictionaryValue* paper_dict = nullptr;
        DesktopPaper paper;
        double width_mm = 0, height_mm = 0;
        if (!papers->GetDictionary(p, &paper_dict) ||
            !paper_dict->GetString("name", &paper.name) ||
            !paper_dict->GetDouble("width_mm", &width_mm) ||
            !paper_dict->GetDouble("height_mm", &height_mm) ||
            width_mm * 1000 < 10000 || height_mm * 1000 < 10000 ||
            width_mm * 1000 > kMaxPaperUm || height_mm * 1000 > kMaxPaperUm) {
          *error = "printer " + printer.name +
                   ": papers need a name and sizes from 10 mm to 10 m";
          return false;
        }
        paper.width_um = static_cast<int>(width_mm * 1000 + 0.5);
        paper.height_um = static_cast<int>(height_mm * 1000 + 0.5);
        printer.papers.push_back(paper);
      }
    }
    if (printer.papers.empty())
      printer.papers = BuiltInPrinter().papers;
    bool is_default = false;
    if (entry->GetBoolean("default", &is_default) && is_default)
      out->default_index_ = out->printers_.size();
    out->printers_.push_back(printer);
  }
  return true;
}

const DesktopPrinter* DesktopPrinters::Default() const {
  return printers_.empty() ? nullptr : &printers_[default_index_];
}

const DesktopPrinter* DesktopPrinters::Find(const std::string& name) const {
  for (const DesktopPrinter& printer : printers_) {
    if (printer.name == name)
      return &printer;
  }
  return nullptr;
}

}  // namespace ui
