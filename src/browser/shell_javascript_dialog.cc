#include "src/browser/shell_javascript_dialog.h"

#include <memory>
#include <string>

#include "base/logging.h"
#include "base/values.h"
#include "src/browser/shell_javascript_dialog_manager.h"
#include "ui/desktop/desktop.h"

namespace content {

namespace {

// Every type but alert and confirm is shown as a prompt.
bool IsPrompt(JavaScriptMessageType type) {
  return type != JAVASCRIPT_MESSAGE_TYPE_ALERT &&
         type != JAVASCRIPT_MESSAGE_TYPE_CONFIRM;
}

}  // namespace

// static
const char* ShellJavaScriptDialog::KindForType(JavaScriptMessageType type) {
  switch (type) {
    case JAVASCRIPT_MESSAGE_TYPE_ALERT:
      return "alert";
    case JAVASCRIPT_MESSAGE_TYPE_CONFIRM:
      return "confirm";
    default:
      return "prompt";
  }
}

// static
const char* ShellJavaScriptDialog::CaptionForType(JavaScriptMessageType type) {
  switch (type) {
    case JAVASCRIPT_MESSAGE_TYPE_ALERT:
      return "Alert";
    case JAVASCRIPT_MESSAGE_TYPE_CONFIRM:
      return "Confirm";
    default:
      return "Prompt";
  }
}

ShellJavaScriptDialog::ShellJavaScriptDialog(
    ShellJavaScriptDialogManager* manager,
    int window_id,
    JavaScriptMessageType message_type,
    const base::string16& message_text,
    const base::string16& default_prompt_text,
    const JavaScriptDialogManager::DialogClosedCallback& callback)
    : manager_(manager),
      callback_(callback),
      message_type_(message_type),
      message_text_(message_text),
      default_prompt_text_(default_prompt_text),
      weak_factory_(this) {
  auto fields = std::make_unique<base::DictionaryValue>();
  fields->SetString("caption", CaptionForType(message_type_));
  fields->SetString("message", message_text_);
  if (IsPrompt(message_type_))
    fields->SetString("default_text", default_prompt_text_);
  auto buttons = std::make_unique<base::ListValue>();
  buttons->AppendString("OK");
  if (message_type_ != JAVASCRIPT_MESSAGE_TYPE_ALERT)
    buttons->AppendString("Cancel");
  fields->Set("buttons", std::move(buttons));

  base::WeakPtr<ShellJavaScriptDialog> self = weak_factory_.GetWeakPtr();
  dialog_id_ = ui::Desktop::Get()->OpenDialog(
      KindForType(message_type_), window_id, std::move(fields),
      [self](const base::Value& answer) {
        if (self)
          self->OnAnswer(answer);
      });
}

ShellJavaScriptDialog::~ShellJavaScriptDialog() {
  // Closing the desktop's dialog must not reach this object again.
  weak_factory_.InvalidateWeakPtrs();
  const int dialog_id = dialog_id_;
  dialog_id_ = 0;
  if (!dialog_id)
    return;
  JavaScriptDialogManager::DialogClosedCallback callback = callback_;
  callback_.Reset();
  if (!callback.is_null())
    callback.Run(false, base::string16());
  if (ui::Desktop::HasInstance())
    ui::Desktop::Get()->CloseDialog(dialog_id);
}

void ShellJavaScriptDialog::Cancel() {
  if (dialog_id_) {
    // The desktop answers the dialog as closed, through OnAnswer.
    ui::Desktop::Get()->CloseDialog(dialog_id_);
  }
}

void ShellJavaScriptDialog::OnAnswer(const base::Value& answer) {
  if (!dialog_id_)
    return;
  dialog_id_ = 0;

  bool success = false;
  base::string16 text;
  const base::DictionaryValue* fields = nullptr;
  if (answer.GetAsDictionary(&fields)) {
    std::string button = "ok";
    fields->GetString("button", &button);
    if (button == "ok") {
      success = true;
    } else if (button != "cancel") {
      LOG(WARNING) << "Unknown button \"" << button << "\" of a "
                   << KindForType(message_type_) << " dialog; it is cancelled";
    }
  }
  if (success && IsPrompt(message_type_)) {
    // The edit field starts with the default text.
    if (!fields->GetString("text", &text))
      text = default_prompt_text_;
  }

  JavaScriptDialogManager::DialogClosedCallback callback = callback_;
  callback_.Reset();
  if (!callback.is_null())
    callback.Run(success, text);
  // Deletes this dialog.
  manager_->DialogClosed(this);
}

}  // namespace content
