/*
 * Turns a file-choice request into a dialog of the desktop model and hands the answer to one
 * listener. SelectFile() packs the request into a dictionary, opens the dialog and records a
 * (dialog id, window id) pair in open_. The desktop later runs the stored callback, which leads to
 * OnAnswer(); that drops the pair and makes one listener call, selection or cancellation.
 * ListenerDestroyed() cuts the link: from then on answers are still accepted but reach nobody. One
 * object can have several dialogs open at once.
 */
#include "ui/shell_dialogs/select_file_dialog.h"

#include <memory>
#include <string>
#include <utility>

#include "base/strings/utf_string_conversions.h"
#include "ui/desktop/desktop.h"
#include "ui/desktop/desktop_window.h"

namespace ui {

namespace {

const char* TypeName(SelectFileDialog::Type type) {
  switch (type) {
    case SelectFileDialog::SELECT_FOLDER:
      return "folder";
    case SelectFileDialog::SELECT_UPLOAD_FOLDER:
      return "upload_folder";
    case SelectFileDialog::SELECT_SAVEAS_FILE:
      return "save_as";
    case SelectFileDialog::SELECT_OPEN_FILE:
      return "open";
    case SelectFileDialog::SELECT_OPEN_MULTI_FILE:
      return "open_multiple";
    case SelectFileDialog::SELECT_NONE:
      break;
  }
  return "none";
}

// Answers 0 both for a null window and for a view the desktop does not know, so all such owners
// look alike to IsRunning().
int WindowIdFor(gfx::NativeWindow window) {
  if (!window)
    return 0;
  DesktopWindow* desktop_window =
      Desktop::Get()->GetWindowForNativeView(window);
  return desktop_window ? desktop_window->id() : 0;
}

}  // namespace

const char SelectFileDialog::kDialogKind[] = "select_file";

SelectFileDialog::FileTypeInfo::FileTypeInfo() = default;
SelectFileDialog::FileTypeInfo::FileTypeInfo(const FileTypeInfo& other) =
    default;
SelectFileDialog::FileTypeInfo::~FileTypeInfo() = default;

// Default for listeners that do not override it: files after the first are dropped and the filter
// index is reported as 0. OnAnswer() passes only non-empty lists, so the empty case serves other
// callers.
void SelectFileDialog::Listener::MultiFilesSelected(
    const std::vector<base::FilePath>& files,
    void* params) {
  // A listener that takes one file gets the first.
  if (files.empty())
    FileSelectionCanceled(params);
  else
    FileSelected(files[0], 0, params);
}

// static
scoped_refptr<SelectFileDialog> SelectFileDialog::Create(
    Listener* listener,
    SelectFilePolicy* policy) {
  return scoped_refptr<SelectFileDialog>(new SelectFileDialog(listener));
}

SelectFileDialog::SelectFileDialog(Listener* listener) : listener_(listener) {}

SelectFileDialog::~SelectFileDialog() = default;

void SelectFileDialog::SelectFile(
    Type type,
    const base::string16& title,
    const base::FilePath& default_path,
    const FileTypeInfo* file_types,
    int file_type_index,
    const base::FilePath::StringType& default_extension,
    gfx::NativeWindow owning_window,
    void* params,
    const base::FilePath& working_directory) {
  auto fields = std::make_unique<base::DictionaryValue>();
  fields->SetString("type", TypeName(type));
  fields->SetString("title", title);
  fields->SetString("default_path", default_path.value());
  auto filters = std::make_unique<base::ListValue>();
  bool include_all_files = false;
  bool no_type_filter = false;
  if (file_types) {
    no_type_filter = file_types->no_type_filter;
    // Each inner list becomes one filter, in the same order, because a filter index counts
    // positions in this list. With null |file_types| the list is still sent, but empty.
    for (const auto& list : file_types->extensions) {
      auto filter = std::make_unique<base::ListValue>();
      for (const auto& extension : list)
        filter->AppendString(extension);
      filters->Append(std::move(filter));
    }
    include_all_files = file_types->include_all_files;
  }
  fields->Set("filters", std::move(filters));
  fields->SetBoolean("include_all_files", include_all_files);
  fields->SetBoolean("no_type_filter", no_type_filter);
  fields->SetInteger("filter_index", file_type_index);
  fields->SetString("default_extension", default_extension);
  fields->SetString("working_directory", working_directory.value());

  const int window_id = WindowIdFor(owning_window);
  // The callback holds this reference, so the object outlives its caller's own reference for as
  // long as the desktop keeps the callback.
  scoped_refptr<SelectFileDialog> self(this);
  // The id is known only once the dialog is open; the answer comes later
  // (the driver posts it), so the shared slot is filled by then.
  auto dialog_id = std::make_shared<int>(0);
  *dialog_id = Desktop::Get()->OpenDialog(
      kDialogKind, window_id, std::move(fields),
      [self, dialog_id, type, params](const base::Value& answer) {
        self->OnAnswer(*dialog_id, type, params, answer);
      });
  open_.emplace_back(*dialog_id, window_id);
}

bool SelectFileDialog::IsRunning(gfx::NativeWindow owning_window) const {
  const int window_id = WindowIdFor(owning_window);
  for (const auto& dialog : open_) {
    if (dialog.second == window_id)
      return true;
  }
  return false;
}

void SelectFileDialog::ListenerDestroyed() {
  listener_ = nullptr;
  // Emptying open_ before closing anything means an OnAnswer() that runs during CloseDialog()
  // cannot alter the vector being walked. listener_ is already null by then, so such an answer
  // stops early.
  std::vector<std::pair<int, int>> open;
  open.swap(open_);
  for (const auto& dialog : open)
    Desktop::Get()->CloseDialog(dialog.first);
}

void SelectFileDialog::OnAnswer(int dialog_id,
                                Type type,
                                void* params,
                                const base::Value& answer) {
  // The entry goes before the listener is called, so a listener that asks IsRunning() or opens
  // another dialog from its callback no longer sees this one.
  for (auto it = open_.begin(); it != open_.end(); ++it) {
    if (it->first == dialog_id) {
      open_.erase(it);
      break;
    }
  }
  if (!listener_)
    return;
  const base::DictionaryValue* fields = nullptr;
  std::string path;
  const base::ListValue* list = nullptr;
  if (answer.GetAsDictionary(&fields)) {
    // A multi-file answer without a "paths" list falls through to the single "path" branch. A list
    // whose entries are all empty or not strings does not: it ends in cancellation.
    if (type == SELECT_OPEN_MULTI_FILE && fields->GetList("paths", &list)) {
      std::vector<base::FilePath> files;
      for (size_t i = 0; i < list->GetSize(); ++i) {
        if (list->GetString(i, &path) && !path.empty())
          files.push_back(base::FilePath(path));
      }
      if (!files.empty()) {
        listener_->MultiFilesSelected(files, params);
        return;
      }
    } else if (fields->GetString("path", &path) && !path.empty()) {
      // Stays 0 when the answer names no filter.
      int index = 0;
      fields->GetInteger("filter_index", &index);
      listener_->FileSelected(base::FilePath(path), index, params);
      return;
    }
  }
  // Closed, or answered without a usable path.
  listener_->FileSelectionCanceled(params);
}

}  // namespace ui
