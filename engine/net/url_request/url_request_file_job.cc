// Copyright (c) The qv authors.

#include "net/url_request/url_request_file_job.h"

#include <fcntl.h>
#include <limits.h>
#include <linux/openat2.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include "base/bind.h"
#include "base/files/file.h"
#include "base/files/file_util.h"
#include "base/location.h"
#include "base/strings/string_number_conversions.h"
#include "base/task/thread_task_runner_handle.h"
#include "net/base/io_buffer.h"
#include "net/base/mime_util.h"
#include "net/base/net_errors.h"
#include "net/url_request/url_request.h"

namespace net {

// Owns the open file; used only on the file task runner (or, before any
// task goes there, by the request's thread that opened it), freed anywhere.
class URLRequestFileJob::FileHolder
    : public base::RefCountedThreadSafe<FileHolder> {
 public:
  base::File file;

 private:
  friend class base::RefCountedThreadSafe<FileHolder>;
  ~FileHolder() = default;
};

URLRequestFileJob::URLRequestFileJob(
    URLRequest* request,
    NetworkDelegate* network_delegate,
    const base::FilePath& file_path,
    const scoped_refptr<base::TaskRunner>& file_task_runner)
    : URLRequestJob(request, network_delegate),
      file_path_(file_path),
      file_task_runner_(file_task_runner),
      file_(new FileHolder),
      weak_ptr_factory_(this) {}

URLRequestFileJob::~URLRequestFileJob() = default;

// static (file task runner)
void URLRequestFileJob::OpenOnFileThread(const base::FilePath& requested,
                                         const PathResolver& resolver,
                                         scoped_refptr<FileHolder> holder,
                                         FileMetaInfo* meta) {
  base::FilePath path = requested;
  if (resolver) {
    base::FilePath resolved;
    meta->resolve_error = resolver(requested, &resolved);
    if (meta->resolve_error == OK) {
      path = resolved;
      meta->resolved_path = resolved;
    } else if (meta->resolve_error != ERR_FILE_NOT_FOUND) {
      return;
    }
  }
  base::File::Info info;
  meta->file_exists = !path.empty() && base::GetFileInfo(path, &info);
  if (!meta->file_exists) {
    meta->open_error = ERR_FILE_NOT_FOUND;
    return;
  }
  meta->is_directory = info.is_directory;
  meta->file_size = info.size;
  meta->last_modified = info.last_modified;
  meta->mime_type_result = GetMimeTypeFromFile(requested, &meta->mime_type);
  if (meta->is_directory)
    return;
  // A FIFO or a device would block the file thread for good.
  holder->file.Initialize(path, base::File::FLAG_OPEN | base::File::FLAG_READ |
                                    base::File::FLAG_REGULAR_FILE_ONLY);
  if (!holder->file.IsValid()) {
    meta->open_error = FileErrorToNetError(holder->file.error_details());
    return;
  }
  meta->open_error = OK;
  const int64_t ahead = std::min<int64_t>(info.size, kReadAheadSize);
  if (ahead <= 0)
    return;
  meta->read_ahead.resize(static_cast<size_t>(ahead));
  const int read =
      holder->file.Read(0, &meta->read_ahead[0], static_cast<int>(ahead));
  meta->read_ahead.resize(read > 0 ? static_cast<size_t>(read) : 0);
}

bool URLRequestFileJob::OpenWithoutBlocking(FileMetaInfo* meta) {
  if (path_resolver_ && !opened_path_check_)
    return false;
  if (file_path_.empty() || file_path_.EndsWithSeparator())
    return false;
  // The lookup fails with EAGAIN rather than read a folder from disk. Non-
  // blocking, so that a FIFO does not wait for a writer; it is refused
  // below, as every file that is not a regular one.
  struct open_how how = {};
  how.flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  how.resolve = RESOLVE_CACHED;
  int fd = static_cast<int>(syscall(
      SYS_openat2, AT_FDCWD, file_path_.value().c_str(), &how, sizeof(how)));
  if (fd < 0)
    return false;
  base::File file(fd);
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    return false;
  if (opened_path_check_) {
    // Where the kernel's walk ended: every link on the way resolved, the
    // same answer realpath() gives, from one call.
    char buffer[PATH_MAX];
    const std::string link = "/proc/self/fd/" + base::IntToString(fd);
    ssize_t length = readlink(link.c_str(), buffer, sizeof(buffer) - 1);
    if (length <= 0 || buffer[0] != '/')
      return false;
    base::FilePath real_path(std::string(buffer, static_cast<size_t>(length)));
    if (!opened_path_check_(real_path))
      return false;
    meta->resolved_path = real_path;
  }
  const int64_t ahead = std::min<int64_t>(st.st_size, kReadAheadSize);
  if (ahead > 0) {
    meta->read_ahead.resize(static_cast<size_t>(ahead));
    struct iovec iov = {&meta->read_ahead[0], static_cast<size_t>(ahead)};
    // Only from the page cache; a short read (a file being written) goes
    // the long way too.
    if (preadv2(fd, &iov, 1, 0, RWF_NOWAIT) != ahead) {
      meta->read_ahead.clear();
      meta->resolved_path.clear();
      return false;
    }
  }
  // A file read whole above is not read again; the rest of a longer one is
  // read later, on the file thread, by plain blocking reads.
  if (ahead < st.st_size)
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  meta->file_exists = true;
  meta->is_directory = false;
  meta->file_size = st.st_size;
  meta->last_modified = base::File::TimeFromTimespec(st.st_mtim);
  meta->mime_type_result = GetMimeTypeFromFile(file_path_, &meta->mime_type);
  meta->open_error = OK;
  file_->file = std::move(file);
  return true;
}

void URLRequestFileJob::Start() {
  FileMetaInfo* meta_info = new FileMetaInfo;
  if (base::ThreadTaskRunnerHandle::IsSet() && OpenWithoutBlocking(meta_info)) {
    // Reported from a task, as the long way does: never from Start().
    base::ThreadTaskRunnerHandle::Get()->PostTask(
        FROM_HERE,
        base::Bind(&URLRequestFileJob::DidOpen, weak_ptr_factory_.GetWeakPtr(),
                   base::Owned(meta_info)));
    return;
  }
  *meta_info = FileMetaInfo();
  file_task_runner_->PostTaskAndReply(
      FROM_HERE,
      base::Bind(&URLRequestFileJob::OpenOnFileThread, file_path_,
                 path_resolver_, file_, base::Unretained(meta_info)),
      base::Bind(&URLRequestFileJob::DidOpen, weak_ptr_factory_.GetWeakPtr(),
                 base::Owned(meta_info)));
}

void URLRequestFileJob::Kill() {
  weak_ptr_factory_.InvalidateWeakPtrs();
  URLRequestJob::Kill();
}

void URLRequestFileJob::DidOpen(FileMetaInfo* meta_info) {
  meta_info_ = std::move(*meta_info);
  if (meta_info_.resolve_error != OK &&
      meta_info_.resolve_error != ERR_FILE_NOT_FOUND) {
    NotifyStartError(
        URLRequestStatus(URLRequestStatus::FAILED, meta_info_.resolve_error));
    return;
  }
  if (!meta_info_.resolved_path.empty())
    file_path_ = meta_info_.resolved_path;
  if (!meta_info_.file_exists) {
    OnOpenComplete(ERR_FILE_NOT_FOUND);
    NotifyStartError(
        URLRequestStatus(URLRequestStatus::FAILED, ERR_FILE_NOT_FOUND));
    return;
  }
  if (meta_info_.is_directory) {
    // IsRedirectResponse() answers for a folder.
    OnOpenComplete(OK);
    NotifyHeadersComplete();
    return;
  }
  OnOpenComplete(meta_info_.open_error);
  if (meta_info_.open_error != OK) {
    NotifyStartError(
        URLRequestStatus(URLRequestStatus::FAILED, meta_info_.open_error));
    return;
  }
  remaining_bytes_ = meta_info_.file_size;
  set_expected_content_size(remaining_bytes_);
  NotifyHeadersComplete();
}

bool URLRequestFileJob::ReadRawData(IOBuffer* buf,
                                    int buf_size,
                                    int* bytes_read) {
  if (meta_info_.is_directory) {
    // A folder given with a trailing separator has no bytes of its own.
    *bytes_read = 0;
    return true;
  }
  if (remaining_bytes_ <= 0 || buf_size <= 0) {
    *bytes_read = 0;
    return true;
  }
  int size = buf_size;
  if (remaining_bytes_ < size)
    size = static_cast<int>(remaining_bytes_);
  if (read_ahead_offset_ < meta_info_.read_ahead.size()) {
    // Served from the bytes the open hop read; no further hop.
    size = static_cast<int>(std::min<size_t>(
        size, meta_info_.read_ahead.size() - read_ahead_offset_));
    memcpy(buf->data(), meta_info_.read_ahead.data() + read_ahead_offset_,
           size);
    read_ahead_offset_ += size;
    if (read_ahead_offset_ == meta_info_.read_ahead.size()) {
      meta_info_.read_ahead.clear();
      meta_info_.read_ahead.shrink_to_fit();
      read_ahead_offset_ = 0;
    }
    remaining_bytes_ -= size;
    read_offset_ += size;
    *bytes_read = size;
    return true;
  }
  int* result = new int(0);
  scoped_refptr<IOBuffer> buffer(buf);
  scoped_refptr<FileHolder> holder = file_;
  int64_t offset = read_offset_;
  file_task_runner_->PostTaskAndReply(
      FROM_HERE,
      base::Bind(
          [](scoped_refptr<FileHolder> holder, scoped_refptr<IOBuffer> buffer,
             int64_t offset, int size, int* result) {
            *result = holder->file.IsValid()
                          ? holder->file.Read(offset, buffer->data(), size)
                          : -1;
          },
          holder, buffer, offset, size, base::Unretained(result)),
      base::Bind(&URLRequestFileJob::DidRead, weak_ptr_factory_.GetWeakPtr(),
                 buffer, base::Owned(result)));
  SetStatus(URLRequestStatus(URLRequestStatus::IO_PENDING, 0));
  return false;
}

void URLRequestFileJob::DidRead(scoped_refptr<IOBuffer> buf, int* result) {
  if (*result < 0) {
    NotifyDone(URLRequestStatus(URLRequestStatus::FAILED, ERR_FAILED));
    return;
  }
  if (*result == 0) {
    // The file shrank while it was read; end here.
    remaining_bytes_ = 0;
  } else {
    remaining_bytes_ -= *result;
    read_offset_ += *result;
  }
  NotifyReadComplete(*result);
}

bool URLRequestFileJob::IsRedirectResponse(GURL* location,
                                           int* http_status_code) {
  if (!meta_info_.is_directory || !request())
    return false;
  // Only a folder named without the trailing slash is redirected.
  const std::string& path = request()->url().path();
  if (!path.empty() && path.back() == '/')
    return false;
  GURL::Replacements replacements;
  std::string new_path = path + "/";
  replacements.SetPathStr(new_path);
  *location = request()->url().ReplaceComponents(replacements);
  *http_status_code = 301;
  return true;
}

bool URLRequestFileJob::GetMimeType(std::string* mime_type) const {
  if (meta_info_.mime_type_result) {
    *mime_type = meta_info_.mime_type;
    return true;
  }
  return GetMimeTypeFromFile(file_path_, mime_type);
}

}  // namespace net
