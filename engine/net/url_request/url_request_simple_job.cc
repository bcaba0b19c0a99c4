// Copyright (c) The qv authors.

#include "net/url_request/url_request_simple_job.h"

#include <string.h>

#include <algorithm>

#include "base/bind.h"
#include "base/location.h"
#include "base/message_loop/message_loop.h"
#include "net/base/io_buffer.h"
#include "net/base/net_errors.h"

namespace net {

// Serves a body held entirely in memory. Start() posts StartAsync(), which has GetData() fill the
// strings, now or later; OnGetDataCompleted() then announces the headers or the error, and reads
// copy out of data_ from data_offset_ onward. Reading before the data has arrived would look like
// an empty body.
URLRequestSimpleJob::URLRequestSimpleJob(URLRequest* request,
                                         NetworkDelegate* network_delegate)
    : URLRequestJob(request, network_delegate), weak_factory_(this) {}

URLRequestSimpleJob::~URLRequestSimpleJob() = default;

void URLRequestSimpleJob::Start() {
  // Asynchronous, so that the delegate never hears back inside Start().
  base::MessageLoop::current()->PostTask(
      FROM_HERE,
      base::Bind(&URLRequestSimpleJob::StartAsync, weak_factory_.GetWeakPtr()));
}

void URLRequestSimpleJob::Kill() {
  // Cuts off both the posted start and a GetData() callback still to come, as both are bound to
  // this factory's weak pointers.
  weak_factory_.InvalidateWeakPtrs();
  URLRequestJob::Kill();
}

void URLRequestSimpleJob::StartAsync() {
  if (!request())
    return;
  int result = GetData(&mime_type_, &charset_, &data_,
                       base::Bind(&URLRequestSimpleJob::OnGetDataCompleted,
                                  weak_factory_.GetWeakPtr()));
  // An immediate result takes the same path as a late one. With ERR_IO_PENDING the callback
  // delivers it instead, so it must not be reported here too.
  if (result != ERR_IO_PENDING)
    OnGetDataCompleted(result);
}

void URLRequestSimpleJob::OnGetDataCompleted(int result) {
  if (result == OK) {
    set_expected_content_size(static_cast<int64_t>(data_.size()));
    NotifyHeadersComplete();
  } else {
    // FromError() turns ERR_ABORTED into a cancel and other errors into FAILED.
    NotifyStartError(URLRequestStatus::FromError(result));
  }
}

bool URLRequestSimpleJob::ReadRawData(IOBuffer* buf,
                                      int buf_size,
                                      int* bytes_read) {
  // The offset stays within the size, so this cannot wrap. A 10-byte body read 4 bytes at a time
  // gives 4, 4, 2 and then 0, which the base class takes as the end.
  size_t remaining = data_.size() - data_offset_;
  size_t n = std::min(remaining, static_cast<size_t>(buf_size));
  if (n > 0)
    memcpy(buf->data(), data_.data() + data_offset_, n);
  data_offset_ += n;
  *bytes_read = static_cast<int>(n);
  return true;
}

bool URLRequestSimpleJob::GetMimeType(std::string* mime_type) const {
  *mime_type = mime_type_;
  return true;
}

bool URLRequestSimpleJob::GetCharset(std::string* charset) {
  *charset = charset_;
  return true;
}

}  // namespace net
