// Copyright (c) The qv authors.
// Bits of URLRequest::load_flags().

#ifndef NET_BASE_LOAD_FLAGS_H_
#define NET_BASE_LOAD_FLAGS_H_

namespace net {

enum {
  LOAD_NORMAL = 0,
  LOAD_VALIDATE_CACHE = 1 << 0,
  LOAD_BYPASS_CACHE = 1 << 1,
  LOAD_PREFERRING_CACHE = 1 << 2,
  LOAD_ONLY_FROM_CACHE = 1 << 3,
  LOAD_DISABLE_CACHE = 1 << 4,
  LOAD_DO_NOT_SAVE_COOKIES = 1 << 7,
  LOAD_DO_NOT_SEND_COOKIES = 1 << 8,
  LOAD_DO_NOT_SEND_AUTH_DATA = 1 << 9,
  LOAD_IGNORE_ALL_CERT_ERRORS = 1 << 12,
  LOAD_DO_NOT_PROMPT_FOR_LOGIN = 1 << 13,
  LOAD_MAIN_FRAME = 1 << 14,
  // Never through a proxy (PAC script downloads).
  LOAD_BYPASS_PROXY = 1 << 15,
};

}  // namespace net

#endif  // NET_BASE_LOAD_FLAGS_H_
