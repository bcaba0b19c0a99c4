#include "content/browser/download/download_file.h"

#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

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
  if (done_ || file_.IsValid())
    return;
  // Only a file that did not exist: whatever is there belongs to the user.
  if (intermediate_path_ != target_path_) {
    file_.Initialize(intermediate_path_,
                     base::File::FLAG_CREATE | base::File::FLAG_WRITE);
    if (file_.IsValid())
      written_path_ = intermediate_path_;
  }
  base::FilePath temporary;
  if (!file_.IsValid() &&
      base::CreateTemporaryFileInDir(target_path_.DirName(), &temporary)) {
    // Made exclusively (and empty) by the call above.
    written_path_ = temporary;
    file_.Initialize(temporary, base::File::FLAG_OPEN | base::File::FLAG_WRITE |
                                    base::File::FLAG_REGULAR_FILE_ONLY);
  }
  if (!file_.IsValid()) {
    LOG(WARNING) << "Could not create a download file beside "
                 << target_path_.value();
    write_failed_ = true;
    return;
  }
  // Both ways made the file 0600; it gets the mode a new file would get,
  // or that of the file it is to replace.
  struct stat target;
  mode_t mode;
  if (stat(target_path_.value().c_str(), &target) == 0 &&
      S_ISREG(target.st_mode)) {
    mode = target.st_mode & 07777;
  } else {
    mode = umask(0);
    umask(mode);
    mode = 0666 & ~mode;
  }
  fchmod(file_.GetPlatformFile(), mode);
}

void DownloadFile::Append(const std::string& data) {
  DCHECK_CURRENTLY_ON(BrowserThread::FILE);
  if (done_ || write_failed_)
    return;
  if (file_.WriteAtCurrentPos(data.data(), static_cast<int>(data.size())) !=
      static_cast<int>(data.size())) {
    LOG(WARNING) << "Could not write the download file "
                 << written_path_.value();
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
  if (error == net::OK && (write_failed_ || !file_.IsValid() || !file_.Flush()))
    error = net::ERR_ACCESS_DENIED;
  file_.Close();
  // rename() replaces a file the user chose to overwrite in one step, and
  // fails on a folder, which stays as it was.
  if (error == net::OK && rename(written_path_.value().c_str(),
                                 target_path_.value().c_str()) != 0) {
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
  file_.Close();
  if (!written_path_.empty())
    unlink(written_path_.value().c_str());
  written_path_.clear();
}

}  // namespace content
