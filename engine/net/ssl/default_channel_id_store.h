// Copyright (c) The qv authors.
// See net/base/context_parts.h.

#ifndef NET_SSL_DEFAULT_CHANNEL_ID_STORE_H_
#define NET_SSL_DEFAULT_CHANNEL_ID_STORE_H_

#include "net/base/context_parts.h"

#endif  // NET_SSL_DEFAULT_CHANNEL_ID_STORE_H_
