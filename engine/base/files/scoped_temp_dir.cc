// Copyright (c) The qv authors.

#include "base/files/scoped_temp_dir.h"

#include "base/files/file_util.h"

namespace base {

namespace {
const char kScopedDirPrefix[] = "scoped_dir";
}  // namespace

ScopedTempDir::ScopedTempDir() = default;

ScopedTempDir::~ScopedTempDir() {
  if (!path_.empty())
    Delete();
}

bool ScopedTempDir::CreateUniqueTempDir() {
  if (!path_.empty())
    return false;
  return CreateNewTempDirectory(kScopedDirPrefix, &path_);
}

bool ScopedTempDir::CreateUniqueTempDirUnderPath(const FilePath& base_path) {
  if (!path_.empty())
    return false;
  if (!CreateDirectory(base_path))
    return false;
  return CreateTemporaryDirInDir(base_path, kScopedDirPrefix, &path_);
}

bool ScopedTempDir::Set(const FilePath& path) {
  if (!path_.empty() || path.empty())
    return false;
  // Only an existing folder can be adopted.
  if (!DirectoryExists(path))
    return false;
  path_ = path;
  return true;
}

bool ScopedTempDir::Delete() {
  if (path_.empty())
    return false;
  bool ret = DeleteFile(path_, true);
  if (ret)
    path_.clear();
  return ret;
}

FilePath ScopedTempDir::Take() {
  FilePath ret = path_;
  path_.clear();
  return ret;
}

}  // namespace base
