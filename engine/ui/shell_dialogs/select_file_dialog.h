// The native file dialog: open one or several files, choose a folder, or
// save as. It is shown by the desktop model as a dialog of the kind
// "select_file" owned by the given window; the user's answer (a path, or
// a list of paths) or its closing reaches the listener on the UI thread.

#ifndef UI_SHELL_DIALOGS_SELECT_FILE_DIALOG_H_
#define UI_SHELL_DIALOGS_SELECT_FILE_DIALOG_H_

#include <vector>

#include "base/files/file_path.h"
#include "base/memory/ref_counted.h"
#include "base/strings/string16.h"
#include "base/values.h"
#include "ui/desktop/desktop_native_view.h"

namespace ui {

class SelectFilePolicy;

class SelectFileDialog : public base::RefCountedThreadSafe<SelectFileDialog> {
 public:
  static const char kDialogKind[];

  enum Type {
    SELECT_NONE = 0,
    SELECT_FOLDER = 1,
    SELECT_UPLOAD_FOLDER = 2,
    SELECT_SAVEAS_FILE = 3,
    SELECT_OPEN_FILE = 4,
    SELECT_OPEN_MULTI_FILE = 5,
  };

  struct FileTypeInfo {
    FileTypeInfo();
    FileTypeInfo(const FileTypeInfo& other);
    ~FileTypeInfo();

    // One filter per list; extensions without the dot.
    std::vector<std::vector<base::FilePath::StringType>> extensions;
    std::vector<base::string16> extension_description_overrides;
    bool include_all_files = false;
    // The dialog offers no filtering by type (a folder upload's files).
    bool no_type_filter = false;
  };

  class Listener {
   public:
    // |index| is the 1-based filter the user picked; |params| is what
    // SelectFile() was given.
    virtual void FileSelected(const base::FilePath& path,
                              int index,
                              void* params) = 0;
    virtual void MultiFilesSelected(const std::vector<base::FilePath>& files,
                                    void* params);
    virtual void FileSelectionCanceled(void* params) {}

   protected:
    virtual ~Listener() = default;
  };

  // |policy| (may be null) is not used: every dialog may show.
  static scoped_refptr<SelectFileDialog> Create(Listener* listener,
                                                SelectFilePolicy* policy);

  // Opens the dialog. |file_types| may be null; |working_directory| is
  // the folder it opens in when |default_path| names none.
  void SelectFile(Type type,
                  const base::string16& title,
                  const base::FilePath& default_path,
                  const FileTypeInfo* file_types,
                  int file_type_index,
                  const base::FilePath::StringType& default_extension,
                  gfx::NativeWindow owning_window,
                  void* params,
                  const base::FilePath& working_directory);

  // Whether a dialog of this object is open over |owning_window|.
  bool IsRunning(gfx::NativeWindow owning_window) const;

  // The listener is going away: an open dialog closes unanswered and no
  // listener call follows.
  void ListenerDestroyed();

 private:
  friend class base::RefCountedThreadSafe<SelectFileDialog>;
  explicit SelectFileDialog(Listener* listener);
  ~SelectFileDialog();

  void OnAnswer(int dialog_id,
                Type type,
                void* params,
                const base::Value& answer);

  Listener* listener_;
  // Open dialogs: (desktop dialog id, owner window id).
  std::vector<std::pair<int, int>> open_;
};

}  // namespace ui

#endif  // UI_SHELL_DIALOGS_SELECT_FILE_DIALOG_H_
