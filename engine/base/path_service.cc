// Copyright (c) The qv authors.

#include "base/path_service.h"

#include <stdlib.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <vector>

#include "base/base_paths.h"
#include "base/files/file_util.h"

namespace base {

namespace {

// An unset, empty or relative variable selects the fallback: XDG_CACHE_HOME=/var/c gives /var/c,
// while "tmp/c" gives .cache under the home directory.
FilePath XdgDir(const char* env_name, const char* fallback_in_home) {
  const char* value = getenv(env_name);
  // The XDG rules ignore relative values.
  if (value && value[0] == '/')
    return FilePath(value);
  return GetHomeDir().Append(fallback_in_home);
}

bool ExePath(FilePath* result) {
  FilePath target;
  if (!ReadSymbolicLink(FilePath("/proc/self/exe"), &target))
    return false;
  *result = target;
  return true;
}

// Answers for keys from key_start up to, but not including, key_end.
struct Provider {
  PathService::ProviderFunc func;
  int key_start;
  int key_end;
};

struct PathData {
  std::mutex lock;
  std::map<int, FilePath> overrides;
  // The built-in provider is always first in the list, and since Get() walks it backwards, it is
  // asked last.
  std::vector<Provider> providers{{&PathProvider, PATH_START, PATH_END}};
};

// Never deleted, so paths can still be looked up during static destruction.
PathData& GetPathData() {
  static PathData* data = new PathData;
  return *data;
}

}  // namespace

bool PathProvider(int key, FilePath* result) {
  FilePath cur;
  switch (key) {
    case DIR_CURRENT:
      return GetCurrentDirectory(result);
    case FILE_EXE:
    case FILE_MODULE:
      return ExePath(result);
    case DIR_EXE:
    case DIR_MODULE:
      if (!ExePath(&cur))
        return false;
      *result = cur.DirName();
      return true;
    case DIR_TEMP:
      return GetTempDir(result);
    case DIR_HOME:
      *result = GetHomeDir();
      return true;
    case DIR_USER_DESKTOP:
      *result = GetHomeDir().Append("Desktop");
      return true;
    case DIR_CACHE:
      *result = XdgDir("XDG_CACHE_HOME", ".cache");
      return true;
    case DIR_APP_DATA:
    case DIR_LOCAL_APP_DATA:
      *result = XdgDir("XDG_CONFIG_HOME", ".config");
      return true;
    default:
      return false;
  }
}

// static
bool PathService::Get(int key, FilePath* result) {
  if (!result)
    return false;
  // Copied under the lock and walked after its release. The mutex is not recursive, so a provider
  // calling Get() with it held would deadlock.
  std::vector<Provider> providers;
  {
    PathData& data = GetPathData();
    std::lock_guard<std::mutex> guard(data.lock);
    // An override wins over every provider, whatever range the key is in.
    auto it = data.overrides.find(key);
    if (it != data.overrides.end()) {
      *result = it->second;
      return true;
    }
    providers = data.providers;
  }
  // Providers run without the lock: they may call Get() themselves.
  for (auto it = providers.rbegin(); it != providers.rend(); ++it) {
    if (key < it->key_start || key >= it->key_end)
      continue;
    FilePath path;
    // A provider that fails or yields an empty path does not end the search; one registered
    // earlier may still answer.
    if (it->func(key, &path) && !path.empty()) {
      *result = path;
      return true;
    }
  }
  return false;
}

// static
bool PathService::Override(int key, const FilePath& path) {
  // The path is made absolute, and a directory is created there when nothing exists yet, even if
  // the key names a file.
  return OverrideAndCreateIfNeeded(key, path, false, true);
}

// static
bool PathService::OverrideAndCreateIfNeeded(int key,
                                            const FilePath& path,
                                            bool is_absolute,
                                            bool create) {
  if (key <= PATH_START || path.empty())
    return false;
  FilePath file_path = path;
  // Creation comes before the path is made absolute, so that it exists by then. Without |create| a
  // missing path is accepted as it is.
  if (create && !PathExists(file_path) && !CreateDirectory(file_path))
    return false;
  if (!is_absolute) {
    FilePath absolute = MakeAbsoluteFilePath(file_path);
    // When the path cannot be resolved, an absolute one is kept as given and a relative one is
    // joined to the current directory: "data" in /home/u becomes /home/u/data.
    if (absolute.empty()) {
      if (file_path.IsAbsolute()) {
        absolute = file_path;
      } else {
        FilePath cwd;
        if (!GetCurrentDirectory(&cwd))
          return false;
        absolute = cwd.Append(file_path);
      }
    }
    file_path = absolute;
  }
  PathData& data = GetPathData();
  // Taken only now, so that no file system work runs under the lock.
  std::lock_guard<std::mutex> guard(data.lock);
  data.overrides[key] = file_path;
  return true;
}

// static
bool PathService::RemoveOverride(int key) {
  PathData& data = GetPathData();
  std::lock_guard<std::mutex> guard(data.lock);
  // Later Get() calls for the key go to the providers again.
  return data.overrides.erase(key) > 0;
}

// static
void PathService::RegisterProvider(ProviderFunc func,
                                   int key_start,
                                   int key_end) {
  if (!func || key_start >= key_end)
    return;
  PathData& data = GetPathData();
  std::lock_guard<std::mutex> guard(data.lock);
  // Being last, it is asked before earlier providers with overlapping ranges, and so can replace
  // their answers.
  data.providers.push_back(Provider{func, key_start, key_end});
}

}  // namespace base
