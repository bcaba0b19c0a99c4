// Copyright (c) The qv authors.

#ifndef NET_SSL_SSL_CONFIG_SERVICE_DEFAULTS_H_
#define NET_SSL_SSL_CONFIG_SERVICE_DEFAULTS_H_

#include "net/ssl/ssl_config_service.h"

#endif  // NET_SSL_SSL_CONFIG_SERVICE_DEFAULTS_H_
