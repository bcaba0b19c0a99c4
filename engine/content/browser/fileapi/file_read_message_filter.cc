/*
 * Answers a renderer's request for a range of a file's bytes, together with the file's size and
 * modification time in milliseconds. The message is moved to the FILE thread, dispatched to
 * OnReadFile() and passed on to ReadFile() with the filter's own child_id_, so the permission
 * check never depends on an id sent in the message. ReadFile() checks the path and the grant
 * before it touches the disk, then trims the range to the file and to kMaxReadBytes. Fewer bytes
 * than asked for still count as success.
 */
#include "content/browser/fileapi/file_read_message_filter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "base/logging.h"
#include "content/browser/child_process_security_policy_impl.h"
#include "content/common/file_utilities_messages.h"
#include "net/base/net_errors.h"

namespace content {

FileReadMessageFilter::FileReadMessageFilter(int child_id)
    : BrowserMessageFilter(FileUtilitiesMsgStart), child_id_(child_id) {
  set_render_process_id(child_id);
}

FileReadMessageFilter::~FileReadMessageFilter() = default;

void FileReadMessageFilter::OverrideThreadForMessage(
    const IPC::Message& message,
    BrowserThread::ID* thread) {
  // Disk work stays off the IO thread, which carries every channel.
  if (message.type() == FileUtilitiesMsg_ReadFile::ID)
    *thread = BrowserThread::FILE;
}

// False tells the caller that the message was not one of this filter's.
bool FileReadMessageFilter::OnMessageReceived(const IPC::Message& message) {
  bool handled = true;
  IPC_BEGIN_MESSAGE_MAP(FileReadMessageFilter, message)
  IPC_MESSAGE_HANDLER(FileUtilitiesMsg_ReadFile, OnReadFile)
  IPC_MESSAGE_UNHANDLED(handled = false)
  IPC_END_MESSAGE_MAP()
  return handled;
}

void FileReadMessageFilter::OnReadFile(const base::FilePath& path,
                                       int64_t offset,
                                       int64_t length,
                                       int32_t* error,
                                       int64_t* file_size,
                                       double* last_modified,
                                       std::string* bytes) {
  *error = ReadFile(child_id_, path, offset, length, file_size, last_modified,
                    bytes);
}

// static
int FileReadMessageFilter::ReadFile(int child_id,
                                    const base::FilePath& path,
                                    int64_t offset,
                                    int64_t length,
                                    int64_t* file_size,
                                    double* last_modified,
                                    std::string* bytes) {
  *file_size = 0;
  *last_modified = 0;
  // The outputs are reset first, so each early return below leaves them zero and empty.
  bytes->clear();
  // ".." could walk out of a granted folder; only plain absolute paths.
  if (!path.IsAbsolute() || path.ReferencesParent() ||
      !ChildProcessSecurityPolicyImpl::GetInstance()->CanReadFile(child_id,
                                                                  path)) {
    LOG(ERROR) << "Renderer " << child_id << " may not read " << path.value()
               << ": it was never given that file; refused";
    return net::ERR_ACCESS_DENIED;
  }
  // A negative length would turn into a huge size_t further down.
  if (offset < 0 || length < 0)
    return net::ERR_FAILED;
  const int fd = open(path.value().c_str(), O_RDONLY | O_CLOEXEC);
  // Only a missing file is reported as not found; any other failure to open reads as denied.
  if (fd < 0)
    return errno == ENOENT ? net::ERR_FILE_NOT_FOUND : net::ERR_ACCESS_DENIED;
  struct stat info;
  // Asks the open descriptor, not the path, so type and size belong to the very file that is read.
  // A directory can be opened read-only, but is turned away here.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return net::ERR_FILE_NOT_FOUND;
  }
  *file_size = info.st_size;
  *last_modified = static_cast<double>(info.st_mtim.tv_sec) * 1000.0 +
                   static_cast<double>(info.st_mtim.tv_nsec / 1000000);
  int64_t want = std::min(length, kMaxReadBytes);
  // Starting at or past the end is no error: the caller gets no bytes, but still the size and
  // time.
  if (offset >= info.st_size)
    want = 0;
  // In a 100-byte file, offset 90 and length 50 give min(50, 100 - 90) = 10. The inner min keeps
  // the difference from going negative.
  want = std::min<int64_t>(
      want, info.st_size - std::min<int64_t>(offset, info.st_size));
  bytes->resize(static_cast<size_t>(want));
  int64_t done = 0;
  // pread() may deliver less than asked, so the loop continues from offset + done.
  while (done < want) {
    const ssize_t got =
        pread(fd, &(*bytes)[done], static_cast<size_t>(want - done),
              static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR)
      continue;
    // Zero means the file has become shorter since fstat().
    if (got <= 0)
      break;
    done += got;
  }
  close(fd);
  // Cuts off the unfilled tail, which would otherwise pass for zero bytes of the file.
  bytes->resize(static_cast<size_t>(done));
  return net::OK;
}

}  // namespace content
