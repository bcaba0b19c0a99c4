// Copyright (c) The qv authors.
// Keys of the paths PathService knows without any other provider.

#ifndef BASE_BASE_PATHS_H_
#define BASE_BASE_PATHS_H_

namespace base {

enum BasePathKey {
  PATH_START = 0,

  DIR_CURRENT,         // The current working folder.
  DIR_EXE,             // The folder of the running executable.
  DIR_MODULE,          // Same as DIR_EXE (everything is linked into it).
  DIR_TEMP,            // $TMPDIR or /tmp.
  DIR_HOME,            // $HOME.
  FILE_EXE,            // The running executable.
  FILE_MODULE,         // Same as FILE_EXE.
  DIR_USER_DESKTOP,    // ~/Desktop.
  DIR_CACHE,           // $XDG_CACHE_HOME, default ~/.cache.
  DIR_APP_DATA,        // $XDG_CONFIG_HOME, default ~/.config.
  DIR_LOCAL_APP_DATA,  // Same as DIR_APP_DATA: the user-data base folder.

  PATH_END
};

// The provider for the keys above.
class FilePath;
bool PathProvider(int key, FilePath* result);

}  // namespace base

#endif  // BASE_BASE_PATHS_H_
