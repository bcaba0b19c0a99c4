// Copyright (c) The qv authors.
// A job whose whole body is one string that a subclass supplies.

#ifndef NET_URL_REQUEST_URL_REQUEST_SIMPLE_JOB_H_
#define NET_URL_REQUEST_URL_REQUEST_SIMPLE_JOB_H_

#include <string>

#include "base/memory/weak_ptr.h"
#include "net/base/completion_callback.h"
#include "net/url_request/url_request_job.h"

namespace net {

class URLRequestSimpleJob : public URLRequestJob {
 public:
  URLRequestSimpleJob(URLRequest* request, NetworkDelegate* network_delegate);

  void Start() override;
  void Kill() override;
  bool ReadRawData(IOBuffer* buf, int buf_size, int* bytes_read) override;
  bool GetMimeType(std::string* mime_type) const override;
  bool GetCharset(std::string* charset) override;

 protected:
  ~URLRequestSimpleJob() override;

  // Fills in the body. OK, a net error, or ERR_IO_PENDING and |callback|
  // run with the result later (the strings must stay valid until then).
  virtual int GetData(std::string* mime_type,
                      std::string* charset,
                      std::string* data,
                      const CompletionCallback& callback) const = 0;

 private:
  void StartAsync();
  void OnGetDataCompleted(int result);

  std::string mime_type_;
  std::string charset_;
  std::string data_;
  size_t data_offset_ = 0;
  base::WeakPtrFactory<URLRequestSimpleJob> weak_factory_;
};

}  // namespace net

#endif  // NET_URL_REQUEST_URL_REQUEST_SIMPLE_JOB_H_
