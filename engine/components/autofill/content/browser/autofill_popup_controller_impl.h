// The suggestion popup of one web contents, shown in the desktop model as
// a dialog of kind "autofill_popup" owned by the contents' window: its rows
// (value, label, icon, identifier) and the field's bounds are the dialog's
// fields; the user's answer {"row": n} accepts a row, any other answer (an
// Escape, a click elsewhere) hides it. UI thread.

#ifndef COMPONENTS_AUTOFILL_CONTENT_BROWSER_AUTOFILL_POPUP_CONTROLLER_IMPL_H_
#define COMPONENTS_AUTOFILL_CONTENT_BROWSER_AUTOFILL_POPUP_CONTROLLER_IMPL_H_

#include <memory>
#include <string>
#include <vector>

#include "base/memory/weak_ptr.h"
#include "components/autofill/core/browser/autofill_client.h"
#include "ui/gfx/geometry/rect.h"

namespace base {
class Value;
}

namespace autofill {

class AutofillPopupDelegate;

class AutofillPopupControllerImpl {
 public:
  static constexpr char kDialogKind[] = "autofill_popup";

  // |window_id|: the desktop window the popup belongs to; |element_bounds|
  // in that window's client area.
  AutofillPopupControllerImpl(AutofillPopupDelegate* delegate,
                              int window_id,
                              const gfx::Rect& element_bounds,
                              TextDirection direction);
  // Hides the popup without telling the delegate.
  ~AutofillPopupControllerImpl();

  void Show(const std::vector<std::string>& values,
            const std::vector<std::string>& labels,
            const std::vector<std::string>& icons,
            const std::vector<int>& identifiers);
  void UpdateDataListValues(const std::vector<std::string>& values,
                            const std::vector<std::string>& labels);
  void Hide();

  bool shown() const { return dialog_id_ != 0; }
  const std::vector<std::string>& values() const { return values_; }

 private:
  void Open();
  void Close();
  void OnAnswer(const base::Value& answer);

  AutofillPopupDelegate* delegate_;
  const int window_id_;
  const gfx::Rect element_bounds_;
  const TextDirection direction_;
  std::vector<std::string> values_;
  std::vector<std::string> labels_;
  std::vector<std::string> icons_;
  std::vector<int> identifiers_;
  int dialog_id_ = 0;
  base::WeakPtrFactory<AutofillPopupControllerImpl> weak_factory_{this};
};

}  // namespace autofill

#endif  // COMPONENTS_AUTOFILL_CONTENT_BROWSER_AUTOFILL_POPUP_CONTROLLER_IMPL_H_
