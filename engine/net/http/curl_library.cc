// Copyright (c) The qv authors.
// libcurl is opened on first use rather than linked: it brings two dozen
// libraries (TLS, Kerberos, LDAP, SSH...) that every process, renderers and
// plain Node mode included, would otherwise map and relocate at start,
// although only the browser's network stack calls it. These definitions
// stand in for the library's entry points the engine uses and forward to
// the real ones.

// The checking macros would rename the definitions below.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <dlfcn.h>
#include <stdarg.h>

#include <mutex>

#include "base/logging.h"

namespace {

struct CurlEntryPoints {
  void* library = nullptr;
  CURLcode (*global_init)(long) = nullptr;
  curl_version_info_data* (*version_info)(CURLversion) = nullptr;
  CURL* (*easy_init)() = nullptr;
  void (*easy_cleanup)(CURL*) = nullptr;
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
  CURLcode (*easy_pause)(CURL*, int) = nullptr;
  const char* (*easy_strerror)(CURLcode) = nullptr;
  CURLM* (*multi_init)() = nullptr;
  CURLMcode (*multi_cleanup)(CURLM*) = nullptr;
  CURLMcode (*multi_add_handle)(CURLM*, CURL*) = nullptr;
  CURLMcode (*multi_remove_handle)(CURLM*, CURL*) = nullptr;
  CURLMcode (*multi_setopt)(CURLM*, CURLMoption, ...) = nullptr;
  CURLMcode (*multi_socket_action)(CURLM*, curl_socket_t, int, int*) = nullptr;
  CURLMsg* (*multi_info_read)(CURLM*, int*) = nullptr;
  curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
  void (*slist_free_all)(curl_slist*) = nullptr;
};

template <typename T>
bool Bind(void* library, const char* name, T* slot) {
  *slot = reinterpret_cast<T>(dlsym(library, name));
  if (!*slot)
    LOG(ERROR) << "libcurl has no " << name;
  return *slot != nullptr;
}

// The entry points, or null when libcurl cannot be opened (every call then
// fails as the library itself fails when it cannot start).
const CurlEntryPoints* Curl() {
  static CurlEntryPoints* entry_points = nullptr;
  static std::once_flag once;
  std::call_once(once, [] {
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      LOG(ERROR) << "Cannot open libcurl: " << dlerror();
      return;
    }
    auto* found = new CurlEntryPoints();
    found->library = library;
    bool ok =
        Bind(library, "curl_global_init", &found->global_init) &&
        Bind(library, "curl_version_info", &found->version_info) &&
        Bind(library, "curl_easy_init", &found->easy_init) &&
        Bind(library, "curl_easy_cleanup", &found->easy_cleanup) &&
        Bind(library, "curl_easy_setopt", &found->easy_setopt) &&
        Bind(library, "curl_easy_getinfo", &found->easy_getinfo) &&
        Bind(library, "curl_easy_pause", &found->easy_pause) &&
        Bind(library, "curl_easy_strerror", &found->easy_strerror) &&
        Bind(library, "curl_multi_init", &found->multi_init) &&
        Bind(library, "curl_multi_cleanup", &found->multi_cleanup) &&
        Bind(library, "curl_multi_add_handle", &found->multi_add_handle) &&
        Bind(library, "curl_multi_remove_handle",
             &found->multi_remove_handle) &&
        Bind(library, "curl_multi_setopt", &found->multi_setopt) &&
        Bind(library, "curl_multi_socket_action",
             &found->multi_socket_action) &&
        Bind(library, "curl_multi_info_read", &found->multi_info_read) &&
        Bind(library, "curl_slist_append", &found->slist_append) &&
        Bind(library, "curl_slist_free_all", &found->slist_free_all);
    if (!ok) {
      delete found;
      return;
    }
    entry_points = found;  // Kept for the life of the process.
  });
  return entry_points;
}

// The one argument every option takes: a long, an off_t, a pointer or a
// function pointer, all passed in an integer register or stack slot on the
// platforms built here, so it is forwarded as the widest of them.
static_assert(sizeof(void*) == sizeof(long) && sizeof(curl_off_t) == 8,
              "option arguments are forwarded as one 64-bit word");

}  // namespace

extern "C" {

CURLcode curl_global_init(long flags) {
  const CurlEntryPoints* curl = Curl();
  return curl ? curl->global_init(flags) : CURLE_FAILED_INIT;
}

curl_version_info_data* curl_version_info(CURLversion stamp) {
  static curl_version_info_data missing = {};
  const CurlEntryPoints* curl = Curl();
  return curl ? curl->version_info(stamp) : &missing;
}

CURL* curl_easy_init() {
  const CurlEntryPoints* curl = Curl();
  return curl ? curl->easy_init() : nullptr;
}

void curl_easy_cleanup(CURL* handle) {
  if (handle)
    Curl()->easy_cleanup(handle);  // A handle means the library is open.
}

CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...) {
  va_list args;
  va_start(args, option);
  void* value = va_arg(args, void*);
  va_end(args);
  const CurlEntryPoints* curl = Curl();
  return curl ? curl->easy_setopt(handle, option, value) : CURLE_FAILED_INIT;
}

CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...) {
  va_list args;
  va_start(args, info);
  void* out = va_arg(args, void*);
  va_end(args);
  const CurlEntryPoints* curl = Curl();
  return curl ? curl->easy_getinfo(handle, info, out) : CURLE_FAILED_INIT;
}

CURLcode curl_easy_pause(CURL* handle, int bitmask) {
  const CurlEntryPoints* curl = Curl();
  return curl ? curl->easy_pause(handle, bitmask) : CURLE_FAILED_INIT;
}

const char* curl_easy_strerror(CURLcode code) {
  const CurlEntryPoints* curl = Curl();
  return curl ? curl->easy_strerror(code) : "libcurl is not available";
}

CURLM* curl_multi_init() {
  const CurlEntryPoints* curl = Curl();
  return curl ? curl->multi_init() : nullptr;
}

CURLMcode curl_multi_cleanup(CURLM* multi) {
  const CurlEntryPoints* curl = Curl();
  return curl ? curl->multi_cleanup(multi) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* handle) {
  const CurlEntryPoints* curl = Curl();
  return curl ? curl->multi_add_handle(multi, handle) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* handle) {
  const CurlEntryPoints* curl = Curl();
  return curl ? curl->multi_remove_handle(multi, handle) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_setopt(CURLM* multi, CURLMoption option, ...) {
  va_list args;
  va_start(args, option);
  void* value = va_arg(args, void*);
  va_end(args);
  const CurlEntryPoints* curl = Curl();
  return curl ? curl->multi_setopt(multi, option, value) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_socket_action(CURLM* multi,
                                   curl_socket_t socket,
                                   int mask,
                                   int* running) {
  const CurlEntryPoints* curl = Curl();
  return curl ? curl->multi_socket_action(multi, socket, mask, running)
              : CURLM_BAD_HANDLE;
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* left) {
  const CurlEntryPoints* curl = Curl();
  if (!curl) {
    *left = 0;
    return nullptr;
  }
  return curl->multi_info_read(multi, left);
}

curl_slist* curl_slist_append(curl_slist* list, const char* text) {
  const CurlEntryPoints* curl = Curl();
  return curl ? curl->slist_append(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
  if (list)
    Curl()->slist_free_all(list);  // A list means the library is open.
}

}  // extern "C"
