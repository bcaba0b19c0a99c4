// Copyright (c) The qv authors.
// FileEnumerator: lists the entries under a folder, optionally recursively
// and filtered by a wildcard pattern.
//
//   FileEnumerator e(dir, true, FileEnumerator::FILES, "*.js");
//   for (FilePath p = e.Next(); !p.empty(); p = e.Next()) ...
//
// Entries of one folder come in name order. The pattern is matched
// (fnmatch, "*" also crossing "/") against root.Append(pattern), so it
// applies to the whole path; folders that do not match are not entered.
// Linked folders are entered at most once, so link loops end.

#ifndef BASE_FILES_FILE_ENUMERATOR_H_
#define BASE_FILES_FILE_ENUMERATOR_H_

#include <stdint.h>
#include <sys/stat.h>

#include <set>
#include <utility>
#include <vector>

#include "base/files/file_path.h"
#include "base/time/time.h"

namespace base {

class FileEnumerator {
 public:
  class FileInfo {
   public:
    FileInfo();
    ~FileInfo();

    bool IsDirectory() const;
    // The name relative to the folder it is in.
    FilePath GetName() const { return filename_; }
    int64_t GetSize() const { return stat_.st_size; }
    Time GetLastModifiedTime() const;
    const struct stat& stat() const { return stat_; }

   private:
    friend class FileEnumerator;

    struct stat stat_;
    FilePath filename_;
  };

  enum FileType {
    FILES = 1 << 0,
    DIRECTORIES = 1 << 1,
    INCLUDE_DOT_DOT = 1 << 2,
    // Report links themselves (lstat) instead of what they point to; linked
    // folders are then not entered.
    SHOW_SYM_LINKS = 1 << 4,
  };

  FileEnumerator(const FilePath& root_path, bool recursive, int file_type);
  FileEnumerator(const FilePath& root_path,
                 bool recursive,
                 int file_type,
                 const FilePath::StringType& pattern);
  FileEnumerator(const FileEnumerator&) = delete;
  FileEnumerator& operator=(const FileEnumerator&) = delete;
  ~FileEnumerator();

  // The next path, or an empty path at the end.
  FilePath Next();

  // Information about the path Next() returned last.
  FileInfo GetInfo() const;

 private:
  bool ReadDirectory(const FilePath& dir, std::vector<FileInfo>* entries);

  FilePath root_path_;
  bool recursive_;
  int file_type_;
  FilePath::StringType pattern_;

  std::vector<FileInfo> directory_entries_;
  size_t current_directory_entry_;
  FilePath current_root_;
  std::vector<FilePath> pending_paths_;
  std::set<std::pair<dev_t, ino_t>> visited_directories_;
};

}  // namespace base

#endif  // BASE_FILES_FILE_ENUMERATOR_H_
