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
  if (has_text_)
    Clipboard::GetForCurrentThread()->WriteText(type_, text_);
}

void ScopedClipboardWriter::WriteText(const base::string16& text) {
  text_ = text;
  has_text_ = true;
}

}  // namespace ui
