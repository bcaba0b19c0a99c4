// Copyright (c) The qv authors.

#ifndef NET_BASE_CACHE_TYPE_H_
#define NET_BASE_CACHE_TYPE_H_

namespace net {

enum CacheType {
  DISK_CACHE,
  MEMORY_CACHE,
  MEDIA_CACHE,
  APP_CACHE,
  SHADER_CACHE,
  PNACL_CACHE,
};

enum BackendType {
  CACHE_BACKEND_DEFAULT,
  CACHE_BACKEND_BLOCKFILE,
  CACHE_BACKEND_SIMPLE,
};

}  // namespace net

#endif  // NET_BASE_CACHE_TYPE_H_
