/*
 * Shows suggestion rows in a desktop dialog and turns its answer into delegate calls. Show stores
 * the rows, closes a dialog still open and opens a new one; a nonzero dialog id is what counts as
 * shown. The answer reaches OnAnswer through a weak pointer, which Close revokes before it closes
 * the dialog. Close itself tells the delegate nothing, so callers that need OnPopupHidden send it
 * themselves.
 */
#include "components/autofill/content/browser/autofill_popup_controller_impl.h"

#include "base/values.h"
#include "components/autofill/core/browser/autofill_popup_delegate.h"
#include "ui/desktop/desktop.h"

namespace autofill {

constexpr char AutofillPopupControllerImpl::kDialogKind[];

AutofillPopupControllerImpl::AutofillPopupControllerImpl(
    AutofillPopupDelegate* delegate,
    int window_id,
    const gfx::Rect& element_bounds,
    TextDirection direction)
    : delegate_(delegate),
      window_id_(window_id),
      element_bounds_(element_bounds),
      direction_(direction) {}

AutofillPopupControllerImpl::~AutofillPopupControllerImpl() {
  Close();
}

void AutofillPopupControllerImpl::Show(const std::vector<std::string>& values,
                                       const std::vector<std::string>& labels,
                                       const std::vector<std::string>& icons,
                                       const std::vector<int>& identifiers) {
  values_ = values;
  labels_ = labels;
  icons_ = icons;
  identifiers_ = identifiers;
  // Open and OnAnswer index the four lists together, so the other three are padded or cut to the
  // number of values: 3 values with 1 label give two empty labels.
  labels_.resize(values_.size());
  icons_.resize(values_.size());
  identifiers_.resize(values_.size());
  // The rows are handed over when a dialog opens, so new rows need a new dialog. Close rather than
  // Hide keeps the delegate from hearing OnPopupHidden between two showings.
  Close();
  if (values_.empty()) {
    delegate_->OnPopupHidden();
    return;
  }
  Open();
  delegate_->OnPopupShown();
}

void AutofillPopupControllerImpl::UpdateDataListValues(
    const std::vector<std::string>& values,
    const std::vector<std::string>& labels) {
  // An update only refreshes a popup that is showing; it never opens one.
  if (!shown())
    return;
  Show(values, labels, std::vector<std::string>(values.size()),
       std::vector<int>(values.size()));
}

void AutofillPopupControllerImpl::Hide() {
  if (!shown())
    return;
  Close();
  delegate_->OnPopupHidden();
}

void AutofillPopupControllerImpl::Open() {
  auto fields = std::make_unique<base::DictionaryValue>();
  auto bounds = std::make_unique<base::DictionaryValue>();
  bounds->SetInteger("x", element_bounds_.x());
  bounds->SetInteger("y", element_bounds_.y());
  bounds->SetInteger("width", element_bounds_.width());
  bounds->SetInteger("height", element_bounds_.height());
  fields->Set("element_bounds", std::move(bounds));
  fields->SetString("direction",
                    direction_ == TextDirection::kRightToLeft ? "rtl" : "ltr");
  auto rows = std::make_unique<base::ListValue>();
  for (size_t i = 0; i < values_.size(); ++i) {
    auto row = std::make_unique<base::DictionaryValue>();
    row->SetString("value", values_[i]);
    row->SetString("label", labels_[i]);
    row->SetString("icon", icons_[i]);
    row->SetInteger("identifier", identifiers_[i]);
    rows->Append(std::move(row));
  }
  fields->Set("rows", std::move(rows));
  base::WeakPtr<AutofillPopupControllerImpl> self = weak_factory_.GetWeakPtr();
  dialog_id_ =
      ui::Desktop::Get()->OpenDialog(kDialogKind, window_id_, std::move(fields),
                                     [self](const base::Value& answer) {
                                       if (self)
                                         self->OnAnswer(answer);
                                     });
}

void AutofillPopupControllerImpl::Close() {
  if (!dialog_id_)
    return;
  const int id = dialog_id_;
  // Cleared before CloseDialog, so code reached during that call already sees shown() as false and
  // a nested Close returns at once.
  dialog_id_ = 0;
  // Closed by the program: the answer it reports is not the user's.
  weak_factory_.InvalidateWeakPtrs();
  ui::Desktop::Get()->CloseDialog(id);
}

void AutofillPopupControllerImpl::OnAnswer(const base::Value& answer) {
  // The dialog has answered, so a Hide or Close reached from the delegate calls below must find no
  // id left to close.
  dialog_id_ = 0;
  const base::DictionaryValue* fields = nullptr;
  // Stays -1 when the answer has no integer "row", which counts as a dismissal. With 3 values,
  // rows 0 to 2 accept and 3 only hides.
  int row = -1;
  if (answer.GetAsDictionary(&fields) && fields->GetInteger("row", &row) &&
      row >= 0 && static_cast<size_t>(row) < values_.size()) {
    // Copied, since a Show during the delegate calls would replace the lists these come from.
    const std::string value = values_[row];
    const int identifier = identifiers_[row];
    delegate_->OnPopupHidden();
    delegate_->DidAcceptSuggestion(value, identifier);
    return;
  }
  delegate_->OnPopupHidden();
}

}  // namespace autofill
