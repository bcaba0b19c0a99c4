// What the page engine tells its embedder's autocomplete: forms the user
// submits and text the user types into fields that allow autocomplete.
// Set on a main frame; its subframes share it.

#ifndef BLINK_PUBLIC_WEB_WEB_AUTOFILL_CLIENT_H_
#define BLINK_PUBLIC_WEB_WEB_AUTOFILL_CLIENT_H_

#include <string>
#include <utility>
#include <vector>

namespace blink {

struct WebAutofillField {
  std::string name;
  std::string value;
};

class WebAutofillClient {
 public:
  // A form was submitted with these text fields (password fields and fields
  // with autocomplete="off" left out).
  virtual void formSubmitted(const std::vector<WebAutofillField>& fields) {}
  // The user typed |typed| into the field |name| at |x, y, width, height|
  // in the view; suggestions answer through the frame's
  // fillAutofillField(query_id, value).
  virtual void textFieldDidChange(int query_id,
                                  const std::string& name,
                                  const std::string& typed,
                                  int x,
                                  int y,
                                  int width,
                                  int height) {}
  // The field the last query was for lost the focus.
  virtual void textFieldDidEndEditing() {}

 protected:
  virtual ~WebAutofillClient() = default;
};

}  // namespace blink

#endif  // BLINK_PUBLIC_WEB_WEB_AUTOFILL_CLIENT_H_
