// Copyright (c) The qv authors.
// Streams a local file. File system calls that may wait for the disk run on
// the task runner given at construction; results come back to the request's
// thread. The hop that opens the file also reads its first bytes, so a
// small file costs one round trip to the file task runner in all, and none
// when the kernel has what the open needs cached: the request's thread then
// opens the file itself with calls that give up rather than wait
// (RESOLVE_CACHED, RWF_NOWAIT), and anything else goes the long way. The
// MIME type comes from the file name's extension. A missing file fails
// with ERR_FILE_NOT_FOUND; a folder named without a trailing slash is
// redirected (301) to the same URL with one.

#ifndef NET_URL_REQUEST_URL_REQUEST_FILE_JOB_H_
#define NET_URL_REQUEST_URL_REQUEST_FILE_JOB_H_

#include <stdint.h>

#include <functional>
#include <string>

#include "base/files/file_path.h"
#include "base/memory/ref_counted.h"
#include "base/memory/weak_ptr.h"
#include "base/task_runner.h"
#include "base/time/time.h"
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

  // Bytes the open hop reads ahead.
  static constexpr int kReadAheadSize = 64 * 1024;

  // Runs on the file task runner before the file is opened: maps the
  // requested path to the one to open, answering a net error. A resolver
  // that answers ERR_FILE_NOT_FOUND leaves the requested name (the job then
  // reports it missing); any other error fails the request with it. It must
  // not touch the job: it may run after the job is gone.
  using PathResolver = std::function<int(const base::FilePath& requested,
                                         base::FilePath* resolved)>;
  // Runs on the request's thread, without touching the disk: whether the
  // opened file, whose links the kernel resolved to |real_path|, may be
  // read. False sends the request the long way (through the resolver),
  // which decides. A job with a resolver and no check always goes that way.
  using OpenedPathCheck = std::function<bool(const base::FilePath& real_path)>;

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
    base::Time last_modified;
    // Set when the resolver mapped the name.
    base::FilePath resolved_path;
    int resolve_error = 0;
    // The file's first bytes (all of a small file).
    std::string read_ahead;
  };

  // Called once the file is open (or failed), before headers are reported.
  virtual void OnOpenComplete(int result) {}

  void set_path_resolver(PathResolver resolver) {
    path_resolver_ = std::move(resolver);
  }
  void set_opened_path_check(OpenedPathCheck check) {
    opened_path_check_ = std::move(check);
  }
  const FileMetaInfo& meta_info() const { return meta_info_; }

  base::FilePath file_path_;

 private:
  class FileHolder;

  // Opens and reads ahead without waiting for the disk; false (nothing
  // held) when that cannot be done.
  bool OpenWithoutBlocking(FileMetaInfo* meta);
  static void OpenOnFileThread(const base::FilePath& requested,
                               const PathResolver& resolver,
                               scoped_refptr<FileHolder> holder,
                               FileMetaInfo* meta);
  void DidOpen(FileMetaInfo* meta_info);
  void DidRead(scoped_refptr<IOBuffer> buf, int* result);

  const scoped_refptr<base::TaskRunner> file_task_runner_;
  scoped_refptr<FileHolder> file_;
  PathResolver path_resolver_;
  OpenedPathCheck opened_path_check_;
  FileMetaInfo meta_info_;
  // Read-ahead bytes not yet handed out.
  size_t read_ahead_offset_ = 0;
  int64_t remaining_bytes_ = 0;
  int64_t read_offset_ = 0;
  base::WeakPtrFactory<URLRequestFileJob> weak_ptr_factory_;
};

}  // namespace net

#endif  // NET_URL_REQUEST_URL_REQUEST_FILE_JOB_H_
