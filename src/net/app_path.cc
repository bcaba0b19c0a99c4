#include "src/net/app_path.h"

#include <errno.h>
#include <limits.h>
#include <stdlib.h>

#include <mutex>
#include <string>
#include <vector>

#include "net/base/net_errors.h"
#include "url/file_url.h"
#include "url/gurl.h"

namespace qv {

namespace {

bool HasParentSegment(const std::string& path) {
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos)
      end = path.size();
    if (path.compare(start, end - start, "..") == 0)
      return true;
    start = end + 1;
  }
  return false;
}

// realpath(3) with its errno kept apart from "not found".
int RealPath(const base::FilePath& path, base::FilePath* out) {
  char buffer[PATH_MAX];
  if (!realpath(path.value().c_str(), buffer)) {
    if (errno == ENOENT || errno == ENOTDIR)
      return net::ERR_FILE_NOT_FOUND;
    return net::ERR_ACCESS_DENIED;
  }
  *out = base::FilePath(buffer);
  return net::OK;
}

// The package root's resolved path, found once: every app: request needs it
// and the root does not move while the application runs.
struct RootCache {
  std::mutex lock;
  base::FilePath root;
  base::FilePath real;
};

RootCache& Roots() {
  static RootCache* cache = new RootCache();
  return *cache;
}

bool CachedRealRoot(const base::FilePath& root, base::FilePath* out) {
  RootCache& cache = Roots();
  std::lock_guard<std::mutex> hold(cache.lock);
  if (cache.root.empty() || cache.root != root)
    return false;
  *out = cache.real;
  return true;
}

int RealRoot(const base::FilePath& root, base::FilePath* out) {
  if (CachedRealRoot(root, out))
    return net::OK;
  int result = RealPath(root, out);
  if (result != net::OK)
    return result;  // Not kept: the root may appear later.
  RootCache& cache = Roots();
  std::lock_guard<std::mutex> hold(cache.lock);
  cache.root = root;
  cache.real = *out;
  return net::OK;
}

bool IsUnder(const base::FilePath& real_root, const base::FilePath& real_path) {
  std::string prefix = real_root.value();
  if (prefix.empty())
    return false;
  if (prefix.back() != '/')
    prefix += '/';
  return real_path == real_root ||
         real_path.value().compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

int AppURLToFilePath(const base::FilePath& root,
                     const GURL& url,
                     base::FilePath* path) {
  *path = base::FilePath();
  GURL::Replacements replacements;
  replacements.SetSchemeStr("file");
  replacements.ClearHost();
  replacements.ClearPort();
  replacements.ClearUsername();
  replacements.ClearPassword();
  GURL file_url = url.ReplaceComponents(replacements);

  // The conversion refuses "%2F" and an encoded NUL itself.
  base::FilePath converted;
  if (!net::FileURLToFilePath(file_url, &converted))
    return net::ERR_ACCESS_DENIED;
  const std::string& text = converted.value();
  // A raw backslash is a slash to the URL parser, so one here came from
  // "%5C"; such names are refused rather than guessed at.
  if (text.find('\\') != std::string::npos || HasParentSegment(text))
    return net::ERR_ACCESS_DENIED;

  const bool is_folder = converted.EndsWithSeparator();
  size_t first = text.find_first_not_of('/');
  std::string relative =
      first == std::string::npos ? std::string() : text.substr(first);
  base::FilePath result = root.Append(relative);
  if (is_folder)
    result = result.AsEndingWithSeparator();
  *path = result;
  return net::OK;
}

int ResolvePathUnderRoot(const base::FilePath& root,
                         const base::FilePath& path,
                         base::FilePath* resolved) {
  *resolved = base::FilePath();
  base::FilePath real_root;
  if (RealRoot(root, &real_root) != net::OK)
    return net::ERR_ACCESS_DENIED;
  base::FilePath real_path;
  int result = RealPath(path, &real_path);
  if (result != net::OK)
    return result;
  if (!IsUnder(real_root, real_path))
    return net::ERR_ACCESS_DENIED;
  *resolved = real_path;
  return net::OK;
}

bool IsResolvedPathUnderKnownRoot(const base::FilePath& root,
                                  const base::FilePath& real_path) {
  base::FilePath real_root;
  return CachedRealRoot(root, &real_root) && IsUnder(real_root, real_path);
}

}  // namespace qv
