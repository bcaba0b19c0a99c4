// Copyright (c) The qv authors.
// PathService: well-known paths by key. Keys of base/base_paths.h are built
// in; other modules register a provider for their own key range. Overrides
// win over providers. Thread-safe.

#ifndef BASE_PATH_SERVICE_H_
#define BASE_PATH_SERVICE_H_

#include "base/files/file_path.h"

namespace base {

class PathService {
 public:
  // False when no provider knows |key| or the path cannot be found.
  static bool Get(int key, FilePath* path);

  // Makes |key| answer |path| (made absolute against the current folder).
  // A path that does not exist is created as a folder. False when that
  // fails.
  static bool Override(int key, const FilePath& path);
  // Like Override(); |is_absolute| skips making it absolute and |create|
  // controls making the folder.
  static bool OverrideAndCreateIfNeeded(int key,
                                        const FilePath& path,
                                        bool is_absolute,
                                        bool create);
  static bool RemoveOverride(int key);

  // |func| answers keys in [key_start, key_end).
  typedef bool (*ProviderFunc)(int key, FilePath* result);
  static void RegisterProvider(ProviderFunc func, int key_start, int key_end);
};

}  // namespace base

#endif  // BASE_PATH_SERVICE_H_
