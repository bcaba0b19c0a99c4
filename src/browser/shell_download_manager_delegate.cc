#include "src/browser/shell_download_manager_delegate.h"

#include <stdint.h>

#include <atomic>

#include "base/bind.h"
#include "base/files/file_util.h"
#include "base/location.h"
#include "base/strings/utf_string_conversions.h"
#include "content/public/browser/browser_context.h"
#include "content/public/browser/browser_thread.h"
#include "content/public/browser/download_manager.h"
#include "content/public/browser/render_view_host.h"
#include "content/public/browser/web_contents.h"
#include "net/base/filename_util.h"
#include "src/browser/native_window.h"
#include "src/qv_shell.h"

namespace content {

namespace {

// Ids are handed out across every context of the process.
std::atomic<uint32_t> g_next_id{DownloadItem::kInvalidId + 1};

const char kIntermediateExtension[] = ".crdownload";

void* ParamsForId(uint32_t id) {
  return reinterpret_cast<void*>(static_cast<uintptr_t>(id));
}

uint32_t IdForParams(void* params) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(params));
}

// The top-level window showing |web_contents|, or null.
gfx::NativeWindow TopLevelWindowOf(WebContents* web_contents) {
  RenderViewHost* host = web_contents->GetRenderViewHost();
  Shell* shell = host ? Shell::FromRenderViewHost(host) : nullptr;
  qv::NativeWindow* window = shell ? shell->window() : nullptr;
  return window ? window->GetHostView() : nullptr;
}

}  // namespace

const char ShellDownloadManagerDelegate::kDownloadsFolder[] = "Downloads";
const char ShellDownloadManagerDelegate::kDefaultName[] = "download";

ShellDownloadManagerDelegate::ShellDownloadManagerDelegate() = default;

ShellDownloadManagerDelegate::~ShellDownloadManagerDelegate() {
  CloseDialogs();
}

void ShellDownloadManagerDelegate::CloseDialogs() {
  std::map<uint32_t, PendingTarget> pending;
  pending.swap(pending_);
  for (auto& entry : pending)
    entry.second.dialog->ListenerDestroyed();
}

void ShellDownloadManagerDelegate::SetDownloadManager(
    DownloadManager* download_manager) {
  download_manager_ = download_manager;
}

void ShellDownloadManagerDelegate::Shutdown() {
  download_manager_ = nullptr;
  // Open dialogs answer nobody now.
  CloseDialogs();
}

void ShellDownloadManagerDelegate::GetNextId(
    const DownloadIdCallback& callback) {
  callback.Run(g_next_id++);
}

bool ShellDownloadManagerDelegate::DetermineDownloadTarget(
    DownloadItem* download,
    const DownloadTargetCallback& callback) {
  DCHECK_CURRENTLY_ON(BrowserThread::UI);
  if (default_download_path_.empty() && download_manager_ &&
      download_manager_->GetBrowserContext()) {
    default_download_path_ =
        download_manager_->GetBrowserContext()->GetPath().Append(
            kDownloadsFolder);
  }

  if (!download->GetForcedFilePath().empty()) {
    callback.Run(download->GetForcedFilePath(),
                 DownloadItem::TARGET_DISPOSITION_OVERWRITE,
                 DOWNLOAD_DANGER_TYPE_NOT_DANGEROUS,
                 download->GetForcedFilePath());
    return true;
  }

  base::FilePath generated_name = net::GenerateFileName(
      download->GetURL(), download->GetContentDisposition(),
      download->GetReferrerCharset(), download->GetSuggestedFilename(),
      download->GetMimeType(), kDefaultName);

  BrowserThread::PostTask(
      BrowserThread::FILE, FROM_HERE,
      base::Bind(&ShellDownloadManagerDelegate::GenerateFilename, this,
                 download->GetId(), callback, generated_name,
                 default_download_path_));
  return true;
}

void ShellDownloadManagerDelegate::GenerateFilename(
    uint32_t download_id,
    const DownloadTargetCallback& callback,
    const base::FilePath& generated_name,
    const base::FilePath& download_path) {
  DCHECK_CURRENTLY_ON(BrowserThread::FILE);
  if (!base::PathExists(download_path))
    base::CreateDirectory(download_path);
  base::FilePath suggested_path = download_path.Append(generated_name);
  BrowserThread::PostTask(
      BrowserThread::UI, FROM_HERE,
      base::Bind(&ShellDownloadManagerDelegate::OnDownloadPathGenerated, this,
                 download_id, callback, suggested_path));
}

void ShellDownloadManagerDelegate::OnDownloadPathGenerated(
    uint32_t download_id,
    const DownloadTargetCallback& callback,
    const base::FilePath& suggested_path) {
  DCHECK_CURRENTLY_ON(BrowserThread::UI);
  if (suppress_prompting_) {
    callback.Run(suggested_path, DownloadItem::TARGET_DISPOSITION_OVERWRITE,
                 DOWNLOAD_DANGER_TYPE_NOT_DANGEROUS,
                 suggested_path.AddExtension(kIntermediateExtension));
    return;
  }
  ChooseDownloadPath(download_id, callback, suggested_path);
}

void ShellDownloadManagerDelegate::ChooseDownloadPath(
    uint32_t download_id,
    const DownloadTargetCallback& callback,
    const base::FilePath& suggested_path) {
  DCHECK_CURRENTLY_ON(BrowserThread::UI);
  DownloadItem* item =
      download_manager_ ? download_manager_->GetDownload(download_id) : nullptr;
  if (!item)
    return;
  WebContents* web_contents = item->GetWebContents();
  if (!web_contents) {
    // No page to ask over: the download would wait for ever; it is
    // cancelled instead.
    callback.Run(base::FilePath(), DownloadItem::TARGET_DISPOSITION_PROMPT,
                 DOWNLOAD_DANGER_TYPE_NOT_DANGEROUS, base::FilePath());
    return;
  }

  if (pending_.count(download_id))
    return;  // Already asked.
  scoped_refptr<ui::SelectFileDialog> dialog =
      ui::SelectFileDialog::Create(this, nullptr);

  ui::SelectFileDialog::FileTypeInfo file_types;
  base::FilePath::StringType extension = suggested_path.Extension();
  if (!extension.empty()) {
    file_types.extensions.resize(1);
    file_types.extensions[0].push_back(extension.substr(1));
  }
  file_types.include_all_files = true;

  pending_[download_id] = PendingTarget{callback, dialog};
  dialog->SelectFile(ui::SelectFileDialog::SELECT_SAVEAS_FILE, base::string16(),
                     suggested_path, &file_types, 0,
                     base::FilePath::StringType(),
                     TopLevelWindowOf(web_contents), ParamsForId(download_id),
                     base::FilePath());
}

void ShellDownloadManagerDelegate::FileSelected(const base::FilePath& path,
                                                int index,
                                                void* params) {
  AnswerPending(params, path);
}

void ShellDownloadManagerDelegate::FileSelectionCanceled(void* params) {
  AnswerPending(params, base::FilePath());
}

void ShellDownloadManagerDelegate::AnswerPending(void* params,
                                                 const base::FilePath& path) {
  auto it = pending_.find(IdForParams(params));
  if (it == pending_.end())
    return;
  DownloadTargetCallback callback = it->second.callback;
  pending_.erase(it);
  // The user chose the file: the download is written there directly.
  callback.Run(path, DownloadItem::TARGET_DISPOSITION_PROMPT,
               DOWNLOAD_DANGER_TYPE_NOT_DANGEROUS, path);
}

}  // namespace content
