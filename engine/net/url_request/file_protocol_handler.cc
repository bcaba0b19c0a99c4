// Copyright (c) The qv authors.

#include "net/url_request/file_protocol_handler.h"

#include "base/files/file_path.h"
#include "net/base/net_errors.h"
#include "net/base/network_delegate.h"
#include "net/url_request/url_request.h"
#include "net/url_request/url_request_error_job.h"
#include "net/url_request/url_request_file_dir_job.h"
#include "net/url_request/url_request_file_job.h"
#include "url/file_url.h"

namespace net {

// Turns a request for a file URL into a job. The URL becomes a path, the network delegate rules on
// that path, and its text then decides between the listing job and the file job. Both jobs receive
// the task runner kept here.
FileProtocolHandler::FileProtocolHandler(
    const scoped_refptr<base::TaskRunner>& file_task_runner)
    : file_task_runner_(file_task_runner) {}

FileProtocolHandler::~FileProtocolHandler() = default;

URLRequestJob* FileProtocolHandler::MaybeCreateJob(
    URLRequest* request,
    NetworkDelegate* network_delegate) const {
  base::FilePath file_path;
  const bool is_file = FileURLToFilePath(request->url(), &file_path);
  // The access check comes before either file job exists, so a refused path never reaches the task
  // runner.
  if (!network_delegate ||
      !network_delegate->CanAccessFile(*request, file_path)) {
    return new URLRequestErrorJob(request, network_delegate, ERR_ACCESS_DENIED);
  }
  // Only the path text is looked at here; the file system is touched on
  // the file task runner.
  if (is_file && file_path.EndsWithSeparator() && file_path.IsAbsolute()) {
    return new URLRequestFileDirJob(request, network_delegate, file_path,
                                    file_task_runner_);
  }
  // A path like /tmp, without the trailing separator, lands here even if it names a folder.
  return new URLRequestFileJob(request, network_delegate, file_path,
                               file_task_runner_);
}

bool FileProtocolHandler::IsSafeRedirectTarget(const GURL& location) const {
  return false;
}

}  // namespace net
