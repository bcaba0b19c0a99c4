// Answers a page's request for files: the chooser of a file input (open
// one or several files, choose a folder, save as) and the listing of a
// directory the page was given. The select-file dialog opens over the
// page's window; the chosen paths go back to the page's render view host,
// which grants that renderer exactly those files. One helper per request;
// it keeps itself alive until it has answered.

#ifndef QV_SRC_BROWSER_FILE_SELECT_HELPER_H_
#define QV_SRC_BROWSER_FILE_SELECT_HELPER_H_

#include <stddef.h>

#include <map>
#include <memory>
#include <vector>

#include "base/files/file_path.h"
#include "base/memory/ref_counted.h"
#include "base/strings/string16.h"
#include "content/public/browser/web_contents_observer.h"
#include "content/public/common/file_chooser_params.h"
#include "ui/shell_dialogs/select_file_dialog.h"

namespace content {
class RenderViewHost;
class WebContents;
}  // namespace content

class FileSelectHelper : public base::RefCountedThreadSafe<FileSelectHelper>,
                         public ui::SelectFileDialog::Listener,
                         public content::WebContentsObserver {
 public:
  // The most files one folder listing returns; the rest are left out.
  static constexpr size_t kMaxListedFiles = 500000;

  // Message ids of the filter descriptions.
  enum {
    kImageFilesDescription = 59005,
    kAudioFilesDescription = 59006,
    kVideoFilesDescription = 59007,
    kCustomFilesDescription = 59008,
  };

  FileSelectHelper(const FileSelectHelper&) = delete;
  FileSelectHelper& operator=(const FileSelectHelper&) = delete;

  // UI thread. Both return at once; the answer comes later.
  static void RunFileChooserStatic(content::WebContents* web_contents,
                                   const content::FileChooserParams& params);
  static void EnumerateDirectory(content::WebContents* web_contents,
                                 int request_id,
                                 const base::FilePath& path);

  // The dialog's filters for a file input's accept types.
  static std::unique_ptr<ui::SelectFileDialog::FileTypeInfo>
  GetFileTypesFromAcceptType(const std::vector<base::string16>& accept_types);
  // The dialog type of a chooser mode.
  static ui::SelectFileDialog::Type DialogTypeForMode(
      content::FileChooserParams::Mode mode);
  static base::string16 DescriptionText(int message_id);
  // Where a dialog opens when the page names no folder: the folder of the
  // last choice of this run.
  static base::FilePath LastDirectory();
  // The files below |path|, at most |limit|, in no particular order
  // (any thread; directories themselves are left out).
  static std::vector<base::FilePath> ListFiles(const base::FilePath& path,
                                               size_t limit,
                                               bool* ok);

  // ui::SelectFileDialog::Listener:
  void FileSelected(const base::FilePath& path,
                    int index,
                    void* params) override;
  void MultiFilesSelected(const std::vector<base::FilePath>& files,
                          void* params) override;
  void FileSelectionCanceled(void* params) override;

  // content::WebContentsObserver:
  void RenderViewDeleted(content::RenderViewHost* render_view_host) override;
  void WebContentsDestroyed() override;

 private:
  friend class base::RefCountedThreadSafe<FileSelectHelper>;
  FileSelectHelper();
  ~FileSelectHelper() override;

  void RunFileChooser(content::RenderViewHost* render_view_host,
                      content::WebContents* web_contents,
                      const content::FileChooserParams& params);
  void RunFileChooserOnFileThread(const content::FileChooserParams& params);
  void RunFileChooserOnUIThread(const content::FileChooserParams& params);
  // A listing of |path| for |request_id| (-1: the chooser's own folder).
  void StartNewEnumeration(const base::FilePath& path,
                           int request_id,
                           content::RenderViewHost* render_view_host);
  void ListOnFileThread(const base::FilePath& path, int request_id);
  void OnListingDone(int request_id,
                     std::vector<base::FilePath> files,
                     bool ok);
  void NotifyRenderViewHost(const std::vector<base::FilePath>& files);
  void RunFileChooserEnd();

  content::RenderViewHost* render_view_host_ = nullptr;
  content::WebContents* web_contents_ = nullptr;
  scoped_refptr<ui::SelectFileDialog> select_file_dialog_;
  std::unique_ptr<ui::SelectFileDialog::FileTypeInfo> select_file_types_;
  ui::SelectFileDialog::Type dialog_type_ =
      ui::SelectFileDialog::SELECT_OPEN_FILE;
  content::FileChooserParams::Mode dialog_mode_ =
      content::FileChooserParams::Open;
  bool extract_directory_ = false;
  // Listings under way, by request id.
  std::map<int, content::RenderViewHost*> listings_;
};

#endif  // QV_SRC_BROWSER_FILE_SELECT_HELPER_H_
