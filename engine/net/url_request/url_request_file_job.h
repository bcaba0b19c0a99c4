// Copyright (c) The qv authors.
// Streams a local file. Every file system call runs on the task runner
// given at construction; results come back to the request's thread. The
// MIME type comes from the file name's extension. A missing file fails
// with ERR_FILE_NOT_FOUND; a folder named without a trailing slash is
// redirected (301) to the same URL with one.

#ifndef NET_URL_REQUEST_URL_REQUEST_FILE_JOB_H_
#define NET_URL_REQUEST_URL_REQUEST_FILE_JOB_H_

#include <stdint.h>

#include <string>

#include "base/files/file_path.h"
#include "base/memory/ref_counted.h"
#include "base/memory/weak_ptr.h"
#include "base/task_runner.h"
#include "net/url_request/url_request_job.h"

namespace net {

class URLRequestFileJob : public URLRequestJob {
 public:
  URLRequestFileJob(URLRequest* request,
                    NetworkDelegate* network_delegate,
                    const base::FilePath& file_path,
                    const scoped_refptr<base::TaskRunner>& file_task_runner);

  void Start() override;
  void Kill() override;
  bool ReadRawData(IOBuffer* buf, int buf_size, int* bytes_read) override;
  bool IsRedirectResponse(GURL* location, int* http_status_code) override;
  bool GetMimeType(std::string* mime_type) const override;

  const base::FilePath& file_path() const { return file_path_; }

 protected:
  ~URLRequestFileJob() override;

  // What the file task runner found out before the file is read.
  struct FileMetaInfo {
    int64_t file_size = 0;
    std::string mime_type;
    bool mime_type_result = false;
    bool file_exists = false;
    bool is_directory = false;
    int open_error = 0;
  };

  // Called once the file is open (or failed), before headers are reported.
  virtual void OnOpenComplete(int result) {}

  base::FilePath file_path_;

 private:
  class FileHolder;

  void DidOpen(FileMetaInfo* meta_info);
  void DidRead(scoped_refptr<IOBuffer> buf, int* result);

  const scoped_refptr<base::TaskRunner> file_task_runner_;
  scoped_refptr<FileHolder> file_;
  FileMetaInfo meta_info_;
  int64_t remaining_bytes_ = 0;
  int64_t read_offset_ = 0;
  base::WeakPtrFactory<URLRequestFileJob> weak_ptr_factory_;
};

}  // namespace net

#endif  // NET_URL_REQUEST_URL_REQUEST_FILE_JOB_H_
