/*
 * Carries text, HTML, RTF and custom-format data between callers and the clipboard held by the
 * desktop. Clipboard reads straight from the desktop on every call and converts its UTF-8 text and
 * HTML to UTF-16. ScopedClipboardWriter gathers pieces in its own members and hands them over in
 * its destructor, so readers see nothing until the writer goes out of scope. The ClipboardType
 * argument does not affect the result here.
 */
#include "ui/clipboard/clipboard.h"

#include "base/strings/utf_string_conversions.h"
#include "ui/desktop/desktop.h"

namespace ui {

// static
Clipboard* Clipboard::GetForCurrentThread() {
  // Stateless: the text lives in the desktop, which checks the thread.
  static Clipboard* clipboard = new Clipboard();
  Desktop::Get()->CheckThread();
  return clipboard;
}

void Clipboard::ReadText(ClipboardType type, base::string16* result) const {
  Desktop* desktop = Desktop::Get();
  if (desktop->clipboard_has_text())
    *result = base::UTF8ToUTF16(desktop->clipboard_text());
  else
    result->clear();
}

bool Clipboard::HasText(ClipboardType type) const {
  return Desktop::Get()->clipboard_has_text();
}

void Clipboard::ReadHTML(ClipboardType type,
                         base::string16* markup,
                         std::string* src_url,
                         uint32_t* fragment_start,
                         uint32_t* fragment_end) const {
  // The whole markup is the fragment, so the bounds run from 0 to its length. They count UTF-16
  // units after conversion: an "é" adds 1, though it takes 2 bytes in the stored UTF-8.
  const Desktop::ClipboardData& data = Desktop::Get()->clipboard();
  *markup = data.has_html ? base::UTF8ToUTF16(data.html) : base::string16();
  *src_url = data.has_html ? data.html_source_url : std::string();
  *fragment_start = 0;
  *fragment_end = static_cast<uint32_t>(markup->size());
}

bool Clipboard::HasHTML(ClipboardType type) const {
  return Desktop::Get()->clipboard().has_html;
}

void Clipboard::ReadRTF(ClipboardType type, std::string* result) const {
  const Desktop::ClipboardData& data = Desktop::Get()->clipboard();
  *result = data.has_rtf ? data.rtf : std::string();
}

bool Clipboard::HasRTF(ClipboardType type) const {
  return Desktop::Get()->clipboard().has_rtf;
}

// When the format is missing, |result| keeps its earlier value, unlike in the other readers, which
// empty it.
bool Clipboard::ReadData(const std::string& format, std::string* result) const {
  const Desktop::ClipboardData& data = Desktop::Get()->clipboard();
  auto it = data.custom.find(format);
  if (it == data.custom.end())
    return false;
  *result = it->second;
  return true;
}

uint64_t Clipboard::GetSequenceNumber(ClipboardType type) const {
  return Desktop::Get()->clipboard_sequence();
}

void Clipboard::Clear(ClipboardType type) {
  Desktop::Get()->ClearClipboard();
}

void Clipboard::WriteText(ClipboardType type, const base::string16& text) {
  Desktop::Get()->WriteClipboardText(base::UTF16ToUTF8(text));
}

ScopedClipboardWriter::ScopedClipboardWriter(ClipboardType type)
    : type_(type) {}

ScopedClipboardWriter::~ScopedClipboardWriter() {
  // A writer that was given nothing leaves the old contents and the sequence number alone.
  if (!written_)
    return;
  Clipboard::GetForCurrentThread();  // Checks the thread.
  // With something written but no HTML, RTF or custom data, only text can be pending.
  if (!has_html_ && !has_rtf_ && custom_.empty()) {
    Desktop::Get()->WriteClipboardText(base::UTF16ToUTF8(text_));
    return;
  }
  // The data replaces the whole clipboard: a writer given only HTML also removes text left by an
  // earlier one.
  Desktop::ClipboardData data;
  data.has_text = has_text_;
  data.text = base::UTF16ToUTF8(text_);
  data.has_html = has_html_;
  data.html = base::UTF16ToUTF8(html_);
  data.html_source_url = html_url_;
  data.has_rtf = has_rtf_;
  data.rtf = rtf_;
  data.custom = custom_;
  Desktop::Get()->WriteClipboard(data);
}

void ScopedClipboardWriter::WriteText(const base::string16& text) {
  text_ = text;
  has_text_ = true;
  written_ = true;
}

void ScopedClipboardWriter::WriteHTML(const base::string16& markup,
                                      const std::string& source_url) {
  html_ = markup;
  html_url_ = source_url;
  has_html_ = true;
  written_ = true;
}

void ScopedClipboardWriter::WriteRTF(const std::string& rtf) {
  rtf_ = rtf;
  has_rtf_ = true;
  written_ = true;
}

void ScopedClipboardWriter::WriteData(const std::string& format,
                                      const std::string& data) {
  // Writing the same format twice keeps the later data.
  custom_[format] = data;
  written_ = true;
}

}  // namespace ui
