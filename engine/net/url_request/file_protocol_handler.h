// Copyright (c) The qv authors.
// Handles "file" URLs: a folder path with a trailing separator gets the
// listing job, every other path the file job, and a path the network
// delegate refuses (or any path without a delegate) ERR_ACCESS_DENIED.

#ifndef NET_URL_REQUEST_FILE_PROTOCOL_HANDLER_H_
#define NET_URL_REQUEST_FILE_PROTOCOL_HANDLER_H_

#include "base/memory/ref_counted.h"
#include "base/task_runner.h"
#include "net/url_request/url_request_job_factory.h"

namespace net {

class FileProtocolHandler : public URLRequestJobFactory::ProtocolHandler {
 public:
  explicit FileProtocolHandler(
      const scoped_refptr<base::TaskRunner>& file_task_runner);
  ~FileProtocolHandler() override;

  URLRequestJob* MaybeCreateJob(
      URLRequest* request,
      NetworkDelegate* network_delegate) const override;
  // Web pages must not be redirected into the file system.
  bool IsSafeRedirectTarget(const GURL& location) const override;

 private:
  const scoped_refptr<base::TaskRunner> file_task_runner_;
};

}  // namespace net

#endif  // NET_URL_REQUEST_FILE_PROTOCOL_HANDLER_H_
