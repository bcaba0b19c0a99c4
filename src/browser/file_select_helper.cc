/*
 * Carries one file request of a page through the threads it needs and answers the page's render
 * view host if it is still there. A chooser request goes from the UI thread to the FILE thread,
 * where the dialog's filters are built, and back to the UI thread, where the dialog opens; the
 * listener calls then report the choice. Folders are walked on the FILE thread too, and the
 * listing returns through OnListingDone(). The helper holds a reference to itself from the start
 * of a request, and the code that ends the request drops it. The last chosen folder is shared by
 * all helpers of the process.
 */
#include "src/browser/file_select_helper.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "base/bind.h"
#include "base/logging.h"
#include "base/strings/utf_string_conversions.h"
#include "content/public/browser/browser_thread.h"
#include "content/public/browser/render_view_host.h"
#include "content/public/browser/web_contents.h"
#include "net/base/mime_util.h"
#include "src/browser/native_window.h"
#include "src/qv_shell.h"

using content::BrowserThread;
using content::FileChooserFileInfo;
using content::FileChooserParams;
using content::RenderViewHost;
using content::WebContents;

namespace {

// The folder of the last choice of this run (UI thread).
base::FilePath& LastDirectoryStore() {
  // Allocated once and never freed, so no destructor runs for it at process exit.
  static base::FilePath* directory = new base::FilePath();
  return *directory;
}

bool IsValidAcceptType(const std::string& type) {
  if (type.size() < 2)
    return false;
  for (char c : type) {
    if (c >= 'A' && c <= 'Z')
      return false;
  }
  auto blank = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' ||
           c == '\v';
  };
  return !blank(type.front()) && !blank(type.back());
}

// Contents without a render view host, a host without a shell or a shell without a window all give
// null, and the dialog then has no owner window.
gfx::NativeWindow TopLevelWindowOf(WebContents* web_contents) {
  RenderViewHost* host = web_contents->GetRenderViewHost();
  content::Shell* shell =
      host ? content::Shell::FromRenderViewHost(host) : nullptr;
  qv::NativeWindow* window = shell ? shell->window() : nullptr;
  return window ? window->GetHostView() : nullptr;
}

}  // namespace

FileSelectHelper::FileSelectHelper() = default;

FileSelectHelper::~FileSelectHelper() {
  // The dialog is reference-counted and can outlive this helper, so it must forget its listener
  // before the listener goes.
  if (select_file_dialog_)
    select_file_dialog_->ListenerDestroyed();
}

// static
void FileSelectHelper::RunFileChooserStatic(WebContents* web_contents,
                                            const FileChooserParams& params) {
  // This local reference keeps the helper alive until RunFileChooser() has taken the longer-lived
  // one.
  scoped_refptr<FileSelectHelper> helper(new FileSelectHelper());
  helper->extract_directory_ = params.extract_directory;
  helper->RunFileChooser(web_contents->GetRenderViewHost(), web_contents,
                         params);
}

// static
void FileSelectHelper::EnumerateDirectory(WebContents* web_contents,
                                          int request_id,
                                          const base::FilePath& path) {
  scoped_refptr<FileSelectHelper> helper(new FileSelectHelper());
  helper->web_contents_ = web_contents;
  helper->Observe(web_contents);
  helper->AddRef();  // Dropped when the listing has answered.
  helper->StartNewEnumeration(path, request_id,
                              web_contents->GetRenderViewHost());
}

// Records the page on the UI thread, then hands on to the FILE thread. The extra reference covers
// the time the dialog is open, when no posted task holds one.
void FileSelectHelper::RunFileChooser(RenderViewHost* render_view_host,
                                      WebContents* web_contents,
                                      const FileChooserParams& params) {
  render_view_host_ = render_view_host;
  web_contents_ = web_contents;
  Observe(web_contents);
  BrowserThread::PostTask(
      BrowserThread::FILE, FROM_HERE,
      base::Bind(&FileSelectHelper::RunFileChooserOnFileThread,
                 make_scoped_refptr(this), params));
  AddRef();  // Dropped by RunFileChooserEnd().
}

// Builds the filters off the UI thread, since finding the extensions of a MIME type can read
// system files. The UI thread touches |select_file_types_| only in the task posted here, after the
// write, so the two threads need no lock.
void FileSelectHelper::RunFileChooserOnFileThread(
    const FileChooserParams& params) {
  select_file_types_ = GetFileTypesFromAcceptType(params.accept_types);
  select_file_types_->no_type_filter = !params.type_filter_flag;
  BrowserThread::PostTask(
      BrowserThread::UI, FROM_HERE,
      base::Bind(&FileSelectHelper::RunFileChooserOnUIThread,
                 make_scoped_refptr(this), params));
}

void FileSelectHelper::RunFileChooserOnUIThread(
    const FileChooserParams& params) {
  // The page may have gone while the FILE thread worked; RenderViewDeleted() and
  // WebContentsDestroyed() clear these pointers.
  if (!render_view_host_ || !web_contents_) {
    RunFileChooserEnd();
    return;
  }
  select_file_dialog_ = ui::SelectFileDialog::Create(this, nullptr);
  if (!select_file_dialog_)
    return;
  // The mode is kept because the answer needs it again: FileSelected() tells folders from files by
  // it, and the renderer gets it along with the files.
  dialog_mode_ = params.mode;
  dialog_type_ = DialogTypeForMode(params.mode);
  base::FilePath working_directory = params.initial_path;
  if (working_directory.empty())
    working_directory = LastDirectory();
  // The filter index counts from 1, and 0 stands for no filter: an accept list of just ".png"
  // gives 1, an empty one gives 0.
  select_file_dialog_->SelectFile(
      dialog_type_, params.title, params.default_file_name,
      select_file_types_.get(),
      select_file_types_ && !select_file_types_->extensions.empty() ? 1 : 0,
      base::FilePath::StringType(), TopLevelWindowOf(web_contents_), nullptr,
      working_directory);
  select_file_types_.reset();
}

// static
ui::SelectFileDialog::Type FileSelectHelper::DialogTypeForMode(
    FileChooserParams::Mode mode) {
  switch (mode) {
    case FileChooserParams::Open:
      return ui::SelectFileDialog::SELECT_OPEN_FILE;
    case FileChooserParams::OpenMultiple:
      return ui::SelectFileDialog::SELECT_OPEN_MULTI_FILE;
    case FileChooserParams::UploadFolder:
      return ui::SelectFileDialog::SELECT_FOLDER;
    case FileChooserParams::Save:
      return ui::SelectFileDialog::SELECT_SAVEAS_FILE;
  }
  // Reached only by a value outside the four modes above.
  return ui::SelectFileDialog::SELECT_OPEN_FILE;
}

// static
std::unique_ptr<ui::SelectFileDialog::FileTypeInfo>
FileSelectHelper::GetFileTypesFromAcceptType(
    const std::vector<base::string16>& accept_types) {
  // Returned as it is, without extensions, when nothing in |accept_types| is usable.
  auto base_file_type = std::make_unique<ui::SelectFileDialog::FileTypeInfo>();
  if (accept_types.empty())
    return base_file_type;
  auto file_type = std::make_unique<ui::SelectFileDialog::FileTypeInfo>();
  file_type->include_all_files = true;
  // One group takes the extensions of all accept types, so the dialog offers a single combined
  // filter beside the entry for all files.
  file_type->extensions.resize(1);
  std::vector<base::FilePath::StringType>* extensions =
      &file_type->extensions.back();
  size_t valid_type_count = 0;
  int description_id = 0;
  for (const base::string16& accept_type : accept_types) {
    // A character outside ASCII drops just this entry, not the whole list.
    bool ascii = true;
    for (base::char16 c : accept_type)
      ascii = ascii && c < 0x80;
    if (!ascii)
      continue;
    const std::string type = base::UTF16ToUTF8(accept_type);
    if (!IsValidAcceptType(type))
      continue;
    const size_t old_count = extensions->size();
    // A leading dot marks an extension, stored without the dot: ".png" becomes "png". Anything
    // else is looked up as a MIME type, which may add several extensions or none.
    if (type[0] == '.') {
      extensions->push_back(type.substr(1));
    } else {
      if (type == "image/*")
        description_id = kImageFilesDescription;
      else if (type == "audio/*")
        description_id = kAudioFilesDescription;
      else if (type == "video/*")
        description_id = kVideoFilesDescription;
      net::GetExtensionsForMimeType(type, extensions);
    }
    // An entry counts only if it added something, so an unknown MIME type does not turn a single
    // filter into a custom one.
    if (extensions->size() > old_count)
      valid_type_count++;
  }
  if (valid_type_count == 0)
    return base_file_type;
  if (valid_type_count > 1 ||
      (valid_type_count == 1 && description_id == 0 && extensions->size() > 1))
    description_id = kCustomFilesDescription;
  if (description_id)
    file_type->extension_description_overrides.push_back(
        DescriptionText(description_id));
  return file_type;
}

// static
base::string16 FileSelectHelper::DescriptionText(int message_id) {
  switch (message_id) {
    case kImageFilesDescription:
      return base::UTF8ToUTF16("Image Files");
    case kAudioFilesDescription:
      return base::UTF8ToUTF16("Audio Files");
    case kVideoFilesDescription:
      return base::UTF8ToUTF16("Video Files");
    case kCustomFilesDescription:
      return base::UTF8ToUTF16("Custom Files");
  }
  return base::string16();
}

// static
base::FilePath FileSelectHelper::LastDirectory() {
  return LastDirectoryStore();
}

// Remembers the folder and answers with the one path: for /a/b.txt the folder is /a, for a chosen
// folder it is that folder itself. When the folder is to be extracted, the answer waits for its
// listing, and the helper's own reference stays held until OnListingDone().
void FileSelectHelper::FileSelected(const base::FilePath& path,
                                    int index,
                                    void* params) {
  if (!render_view_host_) {
    RunFileChooserEnd();
    return;
  }
  if (dialog_mode_ == FileChooserParams::UploadFolder) {
    LastDirectoryStore() = path;
    if (extract_directory_) {
      StartNewEnumeration(path, -1, render_view_host_);
      return;
    }
  } else {
    LastDirectoryStore() = path.DirName();
  }
  NotifyRenderViewHost({path});
}

void FileSelectHelper::MultiFilesSelected(
    const std::vector<base::FilePath>& files,
    void* params) {
  // An empty choice leaves the remembered folder alone but is still answered.
  if (!files.empty())
    LastDirectoryStore() = files[0].DirName();
  NotifyRenderViewHost(files);
}

// A cancel is answered with an empty list, so the request ends and its reference is dropped.
void FileSelectHelper::FileSelectionCanceled(void* params) {
  NotifyRenderViewHost(std::vector<base::FilePath>());
}

// Sends the chosen files, with their base names for display, and ends the request. When the host
// has gone nothing is sent, but the reference must still be dropped.
void FileSelectHelper::NotifyRenderViewHost(
    const std::vector<base::FilePath>& files) {
  if (!render_view_host_) {
    RunFileChooserEnd();
    return;
  }
  std::vector<FileChooserFileInfo> chosen;
  chosen.reserve(files.size());
  for (const base::FilePath& path : files) {
    FileChooserFileInfo info;
    info.file_path = path;
    info.display_name = base::UTF8ToUTF16(path.BaseName().value());
    chosen.push_back(std::move(info));
  }
  render_view_host_->FilesSelectedInChooser(chosen, dialog_mode_);
  RunFileChooserEnd();
}

// Forgets the page and gives up the reference RunFileChooser() took. Release() may delete this
// helper, so it comes last and callers must not touch members afterwards.
void FileSelectHelper::RunFileChooserEnd() {
  render_view_host_ = nullptr;
  web_contents_ = nullptr;
  Observe(nullptr);
  Release();
}

void FileSelectHelper::StartNewEnumeration(const base::FilePath& path,
                                           int request_id,
                                           RenderViewHost* render_view_host) {
  listings_[request_id] = render_view_host;
  // The walk runs on the FILE thread, so a large folder never holds the
  // UI; the answer comes back in one piece.
  const bool posted = BrowserThread::PostTask(
      BrowserThread::FILE, FROM_HERE,
      base::Bind(&FileSelectHelper::ListOnFileThread, make_scoped_refptr(this),
                 path, request_id));
  // Without a task nothing would ever answer, so a failed listing is reported at once and the
  // request still ends.
  if (!posted)
    OnListingDone(request_id, std::vector<base::FilePath>(), false);
}

void FileSelectHelper::ListOnFileThread(const base::FilePath& path,
                                        int request_id) {
  bool ok = false;
  std::vector<base::FilePath> files = ListFiles(path, kMaxListedFiles, &ok);
  // Passed() moves the list into the task, so a listing of up to 500000 paths is not copied.
  BrowserThread::PostTask(
      BrowserThread::UI, FROM_HERE,
      base::Bind(&FileSelectHelper::OnListingDone, make_scoped_refptr(this),
                 request_id, base::Passed(std::move(files)), ok));
}

// static
std::vector<base::FilePath> FileSelectHelper::ListFiles(
    const base::FilePath& path,
    size_t limit,
    bool* ok) {
  std::vector<base::FilePath> files;
  std::error_code error;
  // With an error_code the iterator reports failure without throwing. Folders that may not be read
  // are skipped, and links to folders are not entered, so a cycle of links cannot trap the walk.
  // |ok| tells only whether the walk could start.
  std::filesystem::recursive_directory_iterator it(
      path.value(), std::filesystem::directory_options::skip_permission_denied,
      error);
  *ok = !error;
  if (error)
    return files;
  for (const std::filesystem::recursive_directory_iterator end; it != end;
       it.increment(error)) {
    if (error)
      break;
    // This test follows links, so a link to a folder is left out as well.
    if (it->is_directory(error))
      continue;
    files.push_back(base::FilePath(it->path().string()));
    if (files.size() >= limit) {
      LOG(WARNING) << "Listing of " << path.value() << " stopped at " << limit
                   << " files";
      break;
    }
  }
  return files;
}

// Closes one listing on the UI thread. The stored host may have been deleted or replaced since, so
// for a page's request it is first compared with the contents' current host and used only when
// they match.
void FileSelectHelper::OnListingDone(int request_id,
                                     std::vector<base::FilePath> files,
                                     bool ok) {
  RenderViewHost* render_view_host = listings_[request_id];
  listings_.erase(request_id);
  if (request_id == -1) {
    // The chooser's own folder: its files answer the chooser.
    if (!ok)
      files.clear();
    NotifyRenderViewHost(files);
    return;
  }
  // A page's request: the reference EnumerateDirectory took goes now.
  if (web_contents_ && render_view_host == web_contents_->GetRenderViewHost())
    render_view_host->DirectoryEnumerationFinished(request_id, files);
  web_contents_ = nullptr;
  Observe(nullptr);
  Release();
}

// Clears only the chooser's pointer; hosts kept in |listings_| are checked in OnListingDone().
void FileSelectHelper::RenderViewDeleted(RenderViewHost* render_view_host) {
  if (render_view_host == render_view_host_)
    render_view_host_ = nullptr;
}

// The request stays open: the pending task, dialog or listing still comes back, finds null
// pointers and drops the reference.
void FileSelectHelper::WebContentsDestroyed() {
  render_view_host_ = nullptr;
  web_contents_ = nullptr;
}
