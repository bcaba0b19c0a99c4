// The system clipboard, plain text only, kept by the desktop model. Windows
// has one clipboard: the copy-paste one.

#ifndef UI_CLIPBOARD_CLIPBOARD_H_
#define UI_CLIPBOARD_CLIPBOARD_H_

#include <cstdint>

#include "base/strings/string16.h"

namespace ui {

enum ClipboardType {
  CLIPBOARD_TYPE_COPY_PASTE,
};

class Clipboard {
 public:
  // The clipboard of the desktop's thread (the UI thread).
  static Clipboard* GetForCurrentThread();

  Clipboard(const Clipboard&) = delete;
  Clipboard& operator=(const Clipboard&) = delete;

  // The clipboard's text; empty when it holds none.
  void ReadText(ClipboardType type, base::string16* result) const;
  bool HasText(ClipboardType type) const;
  // Grows with every change of the clipboard.
  uint64_t GetSequenceNumber(ClipboardType type) const;
  void Clear(ClipboardType type);

 private:
  friend class ScopedClipboardWriter;

  Clipboard() = default;
  ~Clipboard() = default;

  void WriteText(ClipboardType type, const base::string16& text);
};

// Collects what to put on the clipboard and writes it when it goes out of
// scope, as one change.
class ScopedClipboardWriter {
 public:
  explicit ScopedClipboardWriter(ClipboardType type);
  ~ScopedClipboardWriter();

  ScopedClipboardWriter(const ScopedClipboardWriter&) = delete;
  ScopedClipboardWriter& operator=(const ScopedClipboardWriter&) = delete;

  void WriteText(const base::string16& text);

 private:
  ClipboardType type_;
  bool has_text_ = false;
  base::string16 text_;
};

}  // namespace ui

#endif  // UI_CLIPBOARD_CLIPBOARD_H_
