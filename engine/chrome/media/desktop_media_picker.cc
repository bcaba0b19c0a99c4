#include "chrome/media/desktop_media_picker.h"

#include <string>
#include <utility>

#include "base/strings/utf_string_conversions.h"
#include "base/values.h"
#include "chrome/media/native_desktop_media_list.h"
#include "ui/desktop/desktop.h"

namespace {

const char kDialogKind[] = "desktop_media";

class DesktopDialogMediaPicker : public DesktopMediaPicker {
 public:
  DesktopDialogMediaPicker() : state_(std::make_shared<State>()) {}

  ~DesktopDialogMediaPicker() override {
    // The dialog's callback holds the state; it must not answer any more.
    state_->done = nullptr;
    const int dialog_id = state_->dialog_id;
    state_->dialog_id = 0;
    if (dialog_id && ui::Desktop::HasInstance())
      ui::Desktop::Get()->CloseDialog(dialog_id);
  }

  void Show(content::WebContents* web_contents,
            gfx::NativeWindow context,
            gfx::NativeWindow parent,
            const base::string16& app_name,
            const base::string16& target_name,
            std::unique_ptr<DesktopMediaList> media_list,
            DoneCallback done_callback) override {
    ui::Desktop* desktop = ui::Desktop::Get();
    media_list->Refresh();
    state_->media_list = std::move(media_list);
    state_->done = std::move(done_callback);

    auto fields = std::make_unique<base::DictionaryValue>();
    fields->SetString("title", app_name);
    fields->SetString("app_name", app_name);
    fields->SetString("target_name", target_name);
    auto sources = std::make_unique<base::ListValue>();
    for (const DesktopMediaList::Source& source :
         state_->media_list->sources()) {
      auto entry = std::make_unique<base::DictionaryValue>();
      entry->SetString("id", source.id.ToString());
      entry->SetString("name", source.name);
      sources->Append(std::move(entry));
    }
    fields->Set("sources", std::move(sources));

    ui::DesktopWindow* owner = desktop->GetWindowForNativeView(parent);
    std::shared_ptr<State> state = state_;
    state_->dialog_id = desktop->OpenDialog(
        kDialogKind, owner ? owner->id() : 0, std::move(fields),
        [state](const base::Value& answer) { OnAnswer(state, answer); });
  }

 private:
  struct State {
    int dialog_id = 0;
    std::unique_ptr<DesktopMediaList> media_list;
    DoneCallback done;
  };

  // A pick names one of the offered sources; anything else cancels.
  static void OnAnswer(const std::shared_ptr<State>& state,
                       const base::Value& answer) {
    state->dialog_id = 0;
    DoneCallback done = std::move(state->done);
    state->done = nullptr;
    if (!done)
      return;
    content::DesktopMediaID picked;
    const base::DictionaryValue* fields = nullptr;
    std::string text;
    if (answer.GetAsDictionary(&fields) && fields->GetString("source", &text)) {
      content::DesktopMediaID id = content::DesktopMediaID::Parse(text);
      for (const DesktopMediaList::Source& source :
           state->media_list->sources()) {
        if (!id.is_null() && source.id == id)
          picked = id;
      }
    }
    // May delete the picker; |state| stays alive through this call.
    done(picked);
  }

  std::shared_ptr<State> state_;
};

}  // namespace

// static
std::unique_ptr<DesktopMediaPicker> DesktopMediaPicker::Create() {
  return std::make_unique<DesktopDialogMediaPicker>();
}
