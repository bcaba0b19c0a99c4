// The system clipboard, kept by the desktop model: plain text, HTML, RTF
// and data under the program's own formats. Windows has one clipboard: the
// copy-paste one.

#ifndef UI_CLIPBOARD_CLIPBOARD_H_
#define UI_CLIPBOARD_CLIPBOARD_H_

#include <cstdint>
#include <map>
#include <string>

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
  // The HTML fragment and where it came from; empty without HTML.
  // |fragment_start| and |fragment_end| bound the fragment in |markup|.
  void ReadHTML(ClipboardType type,
                base::string16* markup,
                std::string* src_url,
                uint32_t* fragment_start,
                uint32_t* fragment_end) const;
  bool HasHTML(ClipboardType type) const;
  void ReadRTF(ClipboardType type, std::string* result) const;
  bool HasRTF(ClipboardType type) const;
  // The data under |format| (a program's own format name); false without.
  bool ReadData(const std::string& format, std::string* result) const;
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
  void WriteHTML(const base::string16& markup, const std::string& source_url);
  void WriteRTF(const std::string& rtf);
  // |data| under the program's own |format|.
  void WriteData(const std::string& format, const std::string& data);

 private:
  ClipboardType type_;
  bool written_ = false;
  bool has_text_ = false;
  base::string16 text_;
  bool has_html_ = false;
  base::string16 html_;
  std::string html_url_;
  bool has_rtf_ = false;
  std::string rtf_;
  std::map<std::string, std::string> custom_;
};

}  // namespace ui

#endif  // UI_CLIPBOARD_CLIPBOARD_H_
