// Copyright (c) The qv authors.
// See net/base/context_parts.h.

#ifndef NET_HTTP_TRANSPORT_SECURITY_STATE_H_
#define NET_HTTP_TRANSPORT_SECURITY_STATE_H_

#include "net/base/context_parts.h"

#endif  // NET_HTTP_TRANSPORT_SECURITY_STATE_H_
