// Copyright (c) The qv authors.

#include "net/http/http_response_info.h"

namespace net {

HttpResponseInfo::HttpResponseInfo() = default;
HttpResponseInfo::HttpResponseInfo(const HttpResponseInfo& other) = default;
HttpResponseInfo& HttpResponseInfo::operator=(const HttpResponseInfo& other) =
    default;
HttpResponseInfo::~HttpResponseInfo() = default;

}  // namespace net
