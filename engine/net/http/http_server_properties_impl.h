// Copyright (c) The qv authors.
// See net/base/context_parts.h.

#ifndef NET_HTTP_HTTP_SERVER_PROPERTIES_IMPL_H_
#define NET_HTTP_HTTP_SERVER_PROPERTIES_IMPL_H_

#include "net/base/context_parts.h"

#endif  // NET_HTTP_HTTP_SERVER_PROPERTIES_IMPL_H_
