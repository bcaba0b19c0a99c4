// Reads, for one renderer, the bytes of files it was given (files the user
// chose for it, or any file once it holds universal permissions), on the
// FILE thread. Anything else is refused and logged: the child-process
// security policy's grant is the boundary between a page and the disk.

#ifndef CONTENT_BROWSER_FILEAPI_FILE_READ_MESSAGE_FILTER_H_
#define CONTENT_BROWSER_FILEAPI_FILE_READ_MESSAGE_FILTER_H_

#include <stdint.h>

#include <string>

#include "base/files/file_path.h"
#include "content/public/browser/browser_message_filter.h"

namespace content {

class FileReadMessageFilter : public BrowserMessageFilter {
 public:
  // The most one request reads; a page reads a larger file in pieces.
  static constexpr int64_t kMaxReadBytes = 16 * 1024 * 1024;

  explicit FileReadMessageFilter(int child_id);

  // BrowserMessageFilter:
  void OverrideThreadForMessage(const IPC::Message& message,
                                BrowserThread::ID* thread) override;
  bool OnMessageReceived(const IPC::Message& message) override;

  // The read itself, for |child_id| (any thread). Returns a net error code.
  static int ReadFile(int child_id,
                      const base::FilePath& path,
                      int64_t offset,
                      int64_t length,
                      int64_t* file_size,
                      double* last_modified,
                      std::string* bytes);

 private:
  ~FileReadMessageFilter() override;

  void OnReadFile(const base::FilePath& path,
                  int64_t offset,
                  int64_t length,
                  int32_t* error,
                  int64_t* file_size,
                  double* last_modified,
                  std::string* bytes);

  const int child_id_;
};

}  // namespace content

#endif  // CONTENT_BROWSER_FILEAPI_FILE_READ_MESSAGE_FILTER_H_
