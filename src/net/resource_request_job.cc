#include "src/net/resource_request_job.h"

#include <string.h>

#include <algorithm>

#include "base/bind.h"
#include "base/location.h"
#include "base/logging.h"
#include "base/message_loop/message_loop.h"
#include "net/base/net_errors.h"
#include "net/http/http_response_headers.h"
#include "net/http/http_response_info.h"
#include "ui/base/resource/resource_bundle.h"

namespace qv {

ResourceRequestJob::ResourceRequestJob(net::URLRequest* request,
                                       net::NetworkDelegate* network_delegate,
                                       const std::string& mime_type,
                                       int resource_id)
    : net::URLRequestJob(request, network_delegate),
      mime_type_(mime_type),
      resource_id_(resource_id),
      weak_factory_(this) {}

ResourceRequestJob::~ResourceRequestJob() = default;

void ResourceRequestJob::Start() {
  base::MessageLoop::current()->PostTask(
      FROM_HERE,
      base::Bind(&ResourceRequestJob::StartAsync, weak_factory_.GetWeakPtr()));
}

void ResourceRequestJob::Kill() {
  weak_factory_.InvalidateWeakPtrs();
  net::URLRequestJob::Kill();
}

void ResourceRequestJob::StartAsync() {
  if (!request())
    return;
  // The request's delegate may drop the request, and this job with it.
  scoped_refptr<ResourceRequestJob> self(this);
  NotifyHeadersComplete();
  if (!request())
    return;

  scoped_refptr<base::RefCountedMemory> bytes;
  if (ui::ResourceBundle::HasSharedInstance()) {
    bytes = ui::ResourceBundle::GetSharedInstance().LoadDataResourceBytes(
        resource_id_);
  }
  if (!bytes) {
    LOG(ERROR) << "Resource " << resource_id_ << " is not in the pack";
    NotifyDone(
        net::URLRequestStatus(net::URLRequestStatus::FAILED, net::ERR_FAILED));
    return;
  }
  SetStatus(net::URLRequestStatus());
  data_ = bytes;
  if (pending_buf_) {
    CHECK(pending_buf_->data());
    int n = CopyData(pending_buf_.get(), pending_buf_size_);
    pending_buf_ = nullptr;
    pending_buf_size_ = 0;
    NotifyReadComplete(n);
  }
}

int ResourceRequestJob::CopyData(net::IOBuffer* buf, int buf_size) {
  int remaining = static_cast<int>(data_->size()) - data_offset_;
  int n = std::min(remaining, buf_size);
  if (n <= 0)
    return 0;
  memcpy(buf->data(), data_->front() + data_offset_, n);
  data_offset_ += n;
  return n;
}

bool ResourceRequestJob::ReadRawData(net::IOBuffer* buf,
                                     int buf_size,
                                     int* bytes_read) {
  CHECK(buf->data());
  if (data_) {
    *bytes_read = CopyData(buf, buf_size);
    return true;
  }
  SetStatus(net::URLRequestStatus(net::URLRequestStatus::IO_PENDING, 0));
  pending_buf_ = buf;
  pending_buf_size_ = buf_size;
  return false;
}

bool ResourceRequestJob::GetMimeType(std::string* mime_type) const {
  *mime_type = mime_type_;
  return true;
}

void ResourceRequestJob::GetResponseInfo(net::HttpResponseInfo* info) {
  std::string raw("HTTP/1.1 200 OK");
  raw.append(2, '\0');
  scoped_refptr<net::HttpResponseHeaders> headers =
      new net::HttpResponseHeaders(raw);
  headers->AddHeader("Cache-Control: no-cache");
  info->headers = headers;
}

}  // namespace qv
