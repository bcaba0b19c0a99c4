#include "content/browser/download/download_file.h"

#include "base/bind.h"
#include "base/files/file_util.h"
#include "base/location.h"
#include "base/logging.h"
#include "content/browser/download/download_item_impl.h"
#include "content/public/browser/browser_thread.h"
#include "net/base/net_errors.h"

namespace content {

DownloadFile::DownloadFile(const base::FilePath& intermediate_path,
                           const base::FilePath& target_path,
                           base::WeakPtr<DownloadItemImpl> item)
    : intermediate_path_(intermediate_path),
      target_path_(target_path),
      item_(item) {}

DownloadFile::~DownloadFile() = default;

void DownloadFile::Initialize() {
  DCHECK_CURRENTLY_ON(BrowserThread::FILE);
  if (done_)
    return;
  if (base::WriteFile(intermediate_path_, "", 0) != 0) {
    LOG(WARNING) << "Could not create the download file "
                 << intermediate_path_.value();
    write_failed_ = true;
  }
}

void DownloadFile::Append(const std::string& data) {
  DCHECK_CURRENTLY_ON(BrowserThread::FILE);
  if (done_ || write_failed_)
    return;
  if (!base::AppendToFile(intermediate_path_, data)) {
    LOG(WARNING) << "Could not write the download file "
                 << intermediate_path_.value();
    write_failed_ = true;
    return;
  }
  bytes_written_ += static_cast<int64_t>(data.size());
}

void DownloadFile::Finish(int error) {
  DCHECK_CURRENTLY_ON(BrowserThread::FILE);
  if (done_)
    return;
  done_ = true;
  if (error == net::OK && write_failed_)
    error = net::ERR_ACCESS_DENIED;
  if (error == net::OK && intermediate_path_ != target_path_ &&
      !base::Move(intermediate_path_, target_path_)) {
    LOG(WARNING) << "Could not rename the download file to "
                 << target_path_.value();
    error = net::ERR_ACCESS_DENIED;
  }
  if (error != net::OK) {
    Discard();
    BrowserThread::PostTask(
        BrowserThread::UI, FROM_HERE,
        base::Bind(&DownloadItemImpl::OnInterrupted, item_, error));
    return;
  }
  BrowserThread::PostTask(BrowserThread::UI, FROM_HERE,
                          base::Bind(&DownloadItemImpl::OnCompleted, item_,
                                     target_path_, bytes_written_));
}

void DownloadFile::Cancel() {
  DCHECK_CURRENTLY_ON(BrowserThread::FILE);
  if (done_)
    return;
  done_ = true;
  Discard();
}

void DownloadFile::Discard() {
  base::DeleteFile(intermediate_path_, false);
}

}  // namespace content
