// Copyright (c) The qv authors.
// Lists a local folder as an HTML page: the listing template (resource
// IDR_DIR_HEADER_HTML through NetModule) followed by one script call per
// entry: start(title), onHasParentDirectory() when there is a parent, and
// addRow(name, url, is_dir, size, modified) for each entry, sorted by name.
// Names are HTML-escaped and then written as JavaScript string literals in
// which '<', '>' and '&' never appear raw, so a file name cannot inject
// markup or close the script.

#ifndef NET_URL_REQUEST_URL_REQUEST_FILE_DIR_JOB_H_
#define NET_URL_REQUEST_URL_REQUEST_FILE_DIR_JOB_H_

#include <string>

#include "base/files/file_path.h"
#include "base/memory/weak_ptr.h"
#include "base/task_runner.h"
#include "net/url_request/url_request_job.h"

namespace net {

class URLRequestFileDirJob : public URLRequestJob {
 public:
  // The listing is read on the calling thread in a posted task.
  URLRequestFileDirJob(URLRequest* request,
                       NetworkDelegate* network_delegate,
                       const base::FilePath& dir_path);
  // The listing is read on |task_runner|.
  URLRequestFileDirJob(URLRequest* request,
                       NetworkDelegate* network_delegate,
                       const base::FilePath& dir_path,
                       const scoped_refptr<base::TaskRunner>& task_runner);

  void Start() override;
  void Kill() override;
  bool ReadRawData(IOBuffer* buf, int buf_size, int* bytes_read) override;
  bool GetMimeType(std::string* mime_type) const override;
  bool GetCharset(std::string* charset) override;

  // The page for |dir_path| (exposed for tests). False when the folder
  // cannot be read.
  static bool BuildListing(const base::FilePath& dir_path, std::string* html);

 protected:
  ~URLRequestFileDirJob() override;

 private:
  void DidList(std::string* html, bool* ok);

  base::FilePath dir_path_;
  scoped_refptr<base::TaskRunner> task_runner_;
  std::string data_;
  size_t offset_ = 0;
  base::WeakPtrFactory<URLRequestFileDirJob> weak_factory_;
};

}  // namespace net

#endif  // NET_URL_REQUEST_URL_REQUEST_FILE_DIR_JOB_H_
