// Copyright (c) The qv authors.

#include "base/files/file_enumerator.h"

#include "base/files/file.h"

#include <dirent.h>
#include <fnmatch.h>
#include <string.h>

#include <algorithm>

namespace base {

FileEnumerator::FileInfo::FileInfo() {
  memset(&stat_, 0, sizeof(stat_));
}

FileEnumerator::FileInfo::~FileInfo() = default;

bool FileEnumerator::FileInfo::IsDirectory() const {
  return S_ISDIR(stat_.st_mode);
}

Time FileEnumerator::FileInfo::GetLastModifiedTime() const {
  return File::TimeFromTimespec(stat_.st_mtim);
}

FileEnumerator::FileEnumerator(const FilePath& root_path,
                               bool recursive,
                               int file_type)
    : FileEnumerator(root_path, recursive, file_type, std::string()) {}

FileEnumerator::FileEnumerator(const FilePath& root_path,
                               bool recursive,
                               int file_type,
                               const FilePath::StringType& pattern)
    : root_path_(root_path),
      recursive_(recursive),
      file_type_(file_type),
      pattern_(pattern.empty() ? std::string()
                               : root_path.Append(pattern).value()),
      current_directory_entry_(0) {
  pending_paths_.push_back(root_path);
  struct stat st;
  if (stat(root_path.value().c_str(), &st) == 0)
    visited_directories_.insert(std::make_pair(st.st_dev, st.st_ino));
}

FileEnumerator::~FileEnumerator() = default;

FilePath FileEnumerator::Next() {
  ++current_directory_entry_;

  while (current_directory_entry_ >= directory_entries_.size()) {
    if (pending_paths_.empty())
      return FilePath();

    current_root_ = pending_paths_.back();
    pending_paths_.pop_back();

    std::vector<FileInfo> entries;
    if (!ReadDirectory(current_root_, &entries))
      continue;

    directory_entries_.clear();
    current_directory_entry_ = 0;
    std::vector<FilePath> subdirs;
    for (FileInfo& info : entries) {
      FilePath full_path = current_root_.Append(info.filename_);
      if (!pattern_.empty() &&
          fnmatch(pattern_.c_str(), full_path.value().c_str(), FNM_NOESCAPE))
        continue;
      bool is_dir = S_ISDIR(info.stat_.st_mode);
      if (recursive_ && is_dir && info.filename_.value() != ".." &&
          visited_directories_
              .insert(std::make_pair(info.stat_.st_dev, info.stat_.st_ino))
              .second) {
        subdirs.push_back(full_path);
      }
      if ((is_dir && (file_type_ & DIRECTORIES)) ||
          (!is_dir && (file_type_ & FILES))) {
        directory_entries_.push_back(info);
      }
    }
    // A stack: push in reverse so folders are walked in name order.
    for (auto it = subdirs.rbegin(); it != subdirs.rend(); ++it)
      pending_paths_.push_back(*it);
  }

  return current_root_.Append(
      directory_entries_[current_directory_entry_].filename_);
}

FileEnumerator::FileInfo FileEnumerator::GetInfo() const {
  if (current_directory_entry_ >= directory_entries_.size())
    return FileInfo();
  return directory_entries_[current_directory_entry_];
}

bool FileEnumerator::ReadDirectory(const FilePath& dir,
                                   std::vector<FileInfo>* entries) {
  DIR* d = opendir(dir.value().c_str());
  if (!d)
    return false;
  bool show_links = (file_type_ & SHOW_SYM_LINKS) != 0;
  while (struct dirent* dent = readdir(d)) {
    if (strcmp(dent->d_name, ".") == 0)
      continue;
    if (strcmp(dent->d_name, "..") == 0 && !(file_type_ & INCLUDE_DOT_DOT))
      continue;
    FileInfo info;
    info.filename_ = FilePath(dent->d_name);
    FilePath full_name = dir.Append(dent->d_name);
    int ret = show_links ? lstat(full_name.value().c_str(), &info.stat_)
                         : stat(full_name.value().c_str(), &info.stat_);
    if (ret < 0) {
      // A dangling link: report it as what it is.
      if (lstat(full_name.value().c_str(), &info.stat_) < 0)
        memset(&info.stat_, 0, sizeof(info.stat_));
    }
    entries->push_back(info);
  }
  closedir(d);
  std::sort(entries->begin(), entries->end(),
            [](const FileInfo& a, const FileInfo& b) {
              return a.GetName().value() < b.GetName().value();
            });
  return true;
}

}  // namespace base
