// A job that answers with one resource of the process's resource pack as
// an HTML page (the built-in "qv" pages). The start is posted so that the
// request sees an asynchronous job; a read that arrives before the bytes
// waits for them.

#ifndef QV_SRC_NET_RESOURCE_REQUEST_JOB_H_
#define QV_SRC_NET_RESOURCE_REQUEST_JOB_H_

#include <string>

#include "base/memory/ref_counted.h"
#include "base/memory/ref_counted_memory.h"
#include "base/memory/weak_ptr.h"
#include "net/base/io_buffer.h"
#include "net/url_request/url_request_job.h"

namespace qv {

class ResourceRequestJob : public net::URLRequestJob {
 public:
  ResourceRequestJob(net::URLRequest* request,
                     net::NetworkDelegate* network_delegate,
                     const std::string& mime_type,
                     int resource_id);

  int resource_id() const { return resource_id_; }

  // net::URLRequestJob:
  void Start() override;
  void Kill() override;
  bool GetMimeType(std::string* mime_type) const override;
  void GetResponseInfo(net::HttpResponseInfo* info) override;

 protected:
  bool ReadRawData(net::IOBuffer* buf, int buf_size, int* bytes_read) override;

 private:
  ~ResourceRequestJob() override;

  void StartAsync();
  // Copies the next bytes of |data_| into |buf|; the count copied.
  int CopyData(net::IOBuffer* buf, int buf_size);

  scoped_refptr<base::RefCountedMemory> data_;
  int data_offset_ = 0;
  scoped_refptr<net::IOBuffer> pending_buf_;
  int pending_buf_size_ = 0;
  const std::string mime_type_;
  const int resource_id_;
  base::WeakPtrFactory<ResourceRequestJob> weak_factory_;
};

}  // namespace qv

#endif  // QV_SRC_NET_RESOURCE_REQUEST_JOB_H_
