// Where the downloads of a browser context go: a path the engine forces
// is taken as it is; otherwise the generated name in "Downloads" inside
// the data folder, taken at once when prompting is suppressed (through a
// ".crdownload" file) or offered in a save-as dialog over the page's
// window.

#ifndef QV_SRC_BROWSER_SHELL_DOWNLOAD_MANAGER_DELEGATE_H_
#define QV_SRC_BROWSER_SHELL_DOWNLOAD_MANAGER_DELEGATE_H_

#include <stdint.h>

#include <map>

#include "base/files/file_path.h"
#include "base/memory/ref_counted.h"
#include "content/public/browser/download_manager_delegate.h"
#include "ui/shell_dialogs/select_file_dialog.h"

namespace content {

class DownloadManager;

class ShellDownloadManagerDelegate
    : public DownloadManagerDelegate,
      public ui::SelectFileDialog::Listener,
      public base::RefCountedThreadSafe<ShellDownloadManagerDelegate> {
 public:
  // The name of the downloads folder inside the data folder.
  static const char kDownloadsFolder[];
  // The name of a download without a usable one.
  static const char kDefaultName[];

  ShellDownloadManagerDelegate();

  // The manager of the context this delegate decides for; null forgets it.
  void SetDownloadManager(DownloadManager* manager);

  // DownloadManagerDelegate:
  void Shutdown() override;
  void GetNextId(const DownloadIdCallback& callback) override;
  bool DetermineDownloadTarget(DownloadItem* download,
                               const DownloadTargetCallback& callback) override;

  // Without prompting every download goes straight to the downloads folder.
  void SetSuppressPrompting(bool suppress) { suppress_prompting_ = suppress; }

  const base::FilePath& default_download_path() const {
    return default_download_path_;
  }

 private:
  friend class base::RefCountedThreadSafe<ShellDownloadManagerDelegate>;
  ~ShellDownloadManagerDelegate() override;

  // FILE thread: makes |download_path| when missing and joins the name.
  void GenerateFilename(uint32_t download_id,
                        const DownloadTargetCallback& callback,
                        const base::FilePath& generated_name,
                        const base::FilePath& download_path);
  // UI thread.
  void OnDownloadPathGenerated(uint32_t download_id,
                               const DownloadTargetCallback& callback,
                               const base::FilePath& suggested_path);
  void ChooseDownloadPath(uint32_t download_id,
                          const DownloadTargetCallback& callback,
                          const base::FilePath& suggested_path);

  // ui::SelectFileDialog::Listener:
  void FileSelected(const base::FilePath& path,
                    int index,
                    void* params) override;
  void FileSelectionCanceled(void* params) override;

  // Answers (and forgets) the callback kept for the dialog of |params|.
  void AnswerPending(void* params, const base::FilePath& path);
  // Closes the open dialogs unanswered.
  void CloseDialogs();

  DownloadManager* download_manager_ = nullptr;
  base::FilePath default_download_path_;
  bool suppress_prompting_ = false;
  // Each open save-as dialog with the target callback it answers, by
  // download id (the dialog's parameter): two downloads asking at once
  // never mix their answers.
  struct PendingTarget {
    DownloadTargetCallback callback;
    scoped_refptr<ui::SelectFileDialog> dialog;
  };
  std::map<uint32_t, PendingTarget> pending_;
};

}  // namespace content

#endif  // QV_SRC_BROWSER_SHELL_DOWNLOAD_MANAGER_DELEGATE_H_
