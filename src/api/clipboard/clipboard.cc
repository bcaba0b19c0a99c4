#include "src/api/clipboard/clipboard.h"

#include "base/logging.h"
#include "base/strings/utf_string_conversions.h"
#include "base/values.h"
#include "ui/clipboard/clipboard.h"

namespace qvapi {

constexpr char Clipboard::kTypeName[];

Clipboard::Clipboard(int id,
                     const base::WeakPtr<DispatcherHost>& dispatcher_host,
                     const base::DictionaryValue& option)
    : Base(id, dispatcher_host, option) {}

Clipboard::~Clipboard() = default;

const char* Clipboard::GetTypeName() const {
  return kTypeName;
}

void Clipboard::Call(const std::string& method,
                     const base::ListValue& arguments) {
  if (method == "Set") {
    std::string text;
    if (!arguments.GetString(0, &text)) {
      LOG(ERROR) << "Clipboard.Set needs a string; the clipboard is kept";
      return;
    }
    ui::ScopedClipboardWriter writer(ui::CLIPBOARD_TYPE_COPY_PASTE);
    writer.WriteText(base::UTF8ToUTF16(text));
  } else if (method == "Clear") {
    ui::Clipboard::GetForCurrentThread()->Clear(ui::CLIPBOARD_TYPE_COPY_PASTE);
  }
}

void Clipboard::CallSync(const std::string& method,
                         const base::ListValue& arguments,
                         base::ListValue* result) {
  if (method != "Get")
    return;
  base::string16 text;
  ui::Clipboard::GetForCurrentThread()->ReadText(ui::CLIPBOARD_TYPE_COPY_PASTE,
                                                 &text);
  result->AppendString(base::UTF16ToUTF8(text));
}

}  // namespace qvapi
