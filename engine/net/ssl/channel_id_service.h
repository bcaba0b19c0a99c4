// Copyright (c) The qv authors.
// See net/base/context_parts.h.

#ifndef NET_SSL_CHANNEL_ID_SERVICE_H_
#define NET_SSL_CHANNEL_ID_SERVICE_H_

#include "net/base/context_parts.h"

#endif  // NET_SSL_CHANNEL_ID_SERVICE_H_
