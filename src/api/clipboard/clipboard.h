// The browser-side API object of a page's Clipboard: plain text on the
// system's copy-paste clipboard. Keeps no state of its own.

#ifndef QV_SRC_API_CLIPBOARD_CLIPBOARD_H_
#define QV_SRC_API_CLIPBOARD_CLIPBOARD_H_

#include <string>

#include "src/api/base/base.h"

namespace qvapi {

class Clipboard : public Base {
 public:
  static constexpr char kTypeName[] = "Clipboard";

  Clipboard(int id,
            const base::WeakPtr<DispatcherHost>& dispatcher_host,
            const base::DictionaryValue& option);
  ~Clipboard() override;

  // Base:
  // "Set" [text, type] writes |text| (a string; anything else is refused
  // and the clipboard kept); "Clear" empties the clipboard.
  void Call(const std::string& method,
            const base::ListValue& arguments) override;
  // "Get" answers [the clipboard's text], "" when it holds none.
  void CallSync(const std::string& method,
                const base::ListValue& arguments,
                base::ListValue* result) override;
  const char* GetTypeName() const override;
};

}  // namespace qvapi

#endif  // QV_SRC_API_CLIPBOARD_CLIPBOARD_H_
