// Copyright (c) The qv authors.
// The state of a request: a status and, for failures, a net error.

#ifndef NET_URL_REQUEST_URL_REQUEST_STATUS_H_
#define NET_URL_REQUEST_URL_REQUEST_STATUS_H_

#include "net/base/net_errors.h"

namespace net {

class URLRequestStatus {
 public:
  enum Status {
    // Nothing wrong so far (the request may still be running).
    SUCCESS = 0,
    // An operation is waiting for I/O; a completion notice follows.
    IO_PENDING,
    // Canceled by the user (error is usually ERR_ABORTED).
    CANCELED,
    // Failed; error() says why.
    FAILED,
  };

  URLRequestStatus() = default;
  URLRequestStatus(Status status, int error) : status_(status), error_(error) {}

  // The status a net error stands for: OK is SUCCESS, ERR_IO_PENDING is
  // IO_PENDING, ERR_ABORTED is CANCELED, the rest FAILED.
  static URLRequestStatus FromError(int error);

  Status status() const { return status_; }
  void set_status(Status s) { status_ = s; }
  int error() const { return error_; }
  void set_error(int e) { error_ = e; }
  bool is_success() const {
    return status_ == SUCCESS || status_ == IO_PENDING;
  }
  bool is_io_pending() const { return status_ == IO_PENDING; }

 private:
  Status status_ = SUCCESS;
  int error_ = 0;
};

inline URLRequestStatus URLRequestStatus::FromError(int error) {
  if (error == OK)
    return URLRequestStatus(SUCCESS, OK);
  if (error == ERR_IO_PENDING)
    return URLRequestStatus(IO_PENDING, ERR_IO_PENDING);
  if (error == ERR_ABORTED)
    return URLRequestStatus(CANCELED, ERR_ABORTED);
  return URLRequestStatus(FAILED, error);
}

}  // namespace net

#endif  // NET_URL_REQUEST_URL_REQUEST_STATUS_H_
