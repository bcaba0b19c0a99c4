// Copyright (c) The qv authors.
// ScopedTempDir: owns a folder and deletes it, recursively, when destroyed.

#ifndef BASE_FILES_SCOPED_TEMP_DIR_H_
#define BASE_FILES_SCOPED_TEMP_DIR_H_

#include "base/files/file_path.h"

namespace base {

class ScopedTempDir {
 public:
  ScopedTempDir();
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;
  // Deletes the folder, if any.
  ~ScopedTempDir();

  // Makes a new folder in the temporary folder. False when one is already
  // held or creation fails.
  bool CreateUniqueTempDir();
  bool CreateUniqueTempDirUnderPath(const FilePath& path);
  // Takes ownership of the existing folder |path|. False when one is
  // already held or |path| is not an existing folder.
  bool Set(const FilePath& path);

  // Deletes the folder now; true when it is gone.
  bool Delete();
  // Gives up ownership and returns the path; the folder stays.
  FilePath Take();

  const FilePath& path() const { return path_; }
  bool IsValid() const { return !path_.empty(); }

 private:
  FilePath path_;
};

}  // namespace base

#endif  // BASE_FILES_SCOPED_TEMP_DIR_H_
