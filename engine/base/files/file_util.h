// Copyright (c) The qv authors.
// Operations on files and folders of the local file system. Failures are
// reported by the return value (and errno stays as the system left it);
// nothing here aborts on bad input.

#ifndef BASE_FILES_FILE_UTIL_H_
#define BASE_FILES_FILE_UTIL_H_

#include <stddef.h>
#include <stdint.h>

#include <limits>
#include <string>
#include <string_view>

#include "base/files/file.h"
#include "base/files/file_path.h"

namespace base {

bool PathExists(const FilePath& path);
// Follows links: a link to a folder is a folder.
bool DirectoryExists(const FilePath& path);
bool IsLink(const FilePath& path);
bool PathIsWritable(const FilePath& path);

// Reads a whole file. With |max_size|, reads at most that many bytes and
// returns false when the file was longer. |contents| may be null to test
// readability. Only regular files are read (opened without blocking, so a
// FIFO or a device fails at once); ReadFile() likewise.
bool ReadFileToString(const FilePath& path, std::string* contents);
bool ReadFileToStringWithMaxSize(const FilePath& path,
                                 std::string* contents,
                                 size_t max_size);
bool ReadFileToString(const FilePath& path,
                      std::string* contents,
                      size_t max_size);
// Reads up to |max_size| bytes into |data|; returns the count or -1.
int ReadFile(const FilePath& filename, char* data, int max_size);

// Creates or truncates the file; returns bytes written or -1.
int WriteFile(const FilePath& filename, const char* data, int size);
bool WriteFile(const FilePath& filename, std::string_view data);
bool AppendToFile(const FilePath& filename, const char* data, int size);
bool AppendToFile(const FilePath& filename, std::string_view data);

// Creates the folder and its missing parents. True when it exists
// afterwards. New folders get |mode| (subject to the umask).
bool CreateDirectory(const FilePath& full_path);
bool CreateDirectory(const FilePath& full_path, int mode);
bool CreateDirectoryAndGetError(const FilePath& full_path, File::Error* error);

// Deletes a file, a link (never its target) or a folder; a folder that is
// not empty only with |recursive|, which never follows links. Deleting a
// path that does not exist succeeds.
bool DeleteFile(const FilePath& path, bool recursive);

// Copies one regular file (contents and permission bits); replaces |to_path|.
bool CopyFile(const FilePath& from_path, const FilePath& to_path);
// Copies a folder tree (or a file). With |recursive|, sub-folders too. Links
// are copied as links. Fails when |to_path| lies inside |from_path|.
bool CopyDirectory(const FilePath& from_path,
                   const FilePath& to_path,
                   bool recursive);
// Renames, or copies then deletes across file systems.
bool Move(const FilePath& from_path, const FilePath& to_path);

bool GetFileSize(const FilePath& file_path, int64_t* file_size);
bool GetFileInfo(const FilePath& file_path, File::Info* info);

// The canonical absolute path with links resolved; empty when the path does
// not exist.
FilePath MakeAbsoluteFilePath(const FilePath& input);

bool GetCurrentDirectory(FilePath* path);
bool SetCurrentDirectory(const FilePath& path);

// $TMPDIR when set and non-empty, else /tmp.
bool GetTempDir(FilePath* path);
// $HOME, else the password database, else /tmp.
FilePath GetHomeDir();

// A new folder (mode 0700) whose name starts with |prefix|, in the
// temporary folder or in |base_dir|.
bool CreateNewTempDirectory(const FilePath::StringType& prefix,
                            FilePath* new_temp_path);
bool CreateTemporaryDirInDir(const FilePath& base_dir,
                             const FilePath::StringType& prefix,
                             FilePath* new_dir);
// A new empty file (mode 0600).
bool CreateTemporaryFile(FilePath* path);
bool CreateTemporaryFileInDir(const FilePath& dir, FilePath* temp_file);

enum FilePermissionBits {
  FILE_PERMISSION_MASK = 0777,
  FILE_PERMISSION_USER_MASK = 0700,
  FILE_PERMISSION_GROUP_MASK = 0070,
  FILE_PERMISSION_OTHERS_MASK = 0007,
  FILE_PERMISSION_READ_BY_USER = 0400,
  FILE_PERMISSION_WRITE_BY_USER = 0200,
  FILE_PERMISSION_EXECUTE_BY_USER = 0100,
  FILE_PERMISSION_READ_BY_GROUP = 0040,
  FILE_PERMISSION_WRITE_BY_GROUP = 0020,
  FILE_PERMISSION_EXECUTE_BY_GROUP = 0010,
  FILE_PERMISSION_READ_BY_OTHERS = 0004,
  FILE_PERMISSION_WRITE_BY_OTHERS = 0002,
  FILE_PERMISSION_EXECUTE_BY_OTHERS = 0001,
};

// The 0777 bits of a path (links are followed).
bool GetPosixFilePermissions(const FilePath& path, int* mode);
bool SetPosixFilePermissions(const FilePath& path, int mode);

// True for an existing folder with no entries.
bool IsDirectoryEmpty(const FilePath& dir_path);

bool CreateSymbolicLink(const FilePath& target, const FilePath& symlink);
bool ReadSymbolicLink(const FilePath& symlink, FilePath* target);

// True when both files exist and hold the same bytes.
bool ContentsEqual(const FilePath& filename1, const FilePath& filename2);

}  // namespace base

#endif  // BASE_FILES_FILE_UTIL_H_
