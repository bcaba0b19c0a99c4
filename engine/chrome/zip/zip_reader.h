// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#ifndef CHROME_ZIP_ZIP_READER_H_
#define CHROME_ZIP_ZIP_READER_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "base/files/file_path.h"

namespace zip {

// Reads a zip archive entry by entry, over minizip.
//
// The archive may follow other data in the file, for example an executable
// with an archive appended. The central directory is found by searching
// backwards for its end record, and both ways of appending work: plain
// concatenation (offsets stored relative to the archive's start) and
// archives whose offsets were adjusted to the whole file (as `zip -A`
// does). minizip compares where the central directory was found with where
// its end record says it starts and adds the difference to every offset;
// for adjusted archives the difference is zero.
//
//   ZipReader reader;
//   if (!reader.Open(path)) ...
//   while (reader.HasMore()) {
//     if (!reader.OpenCurrentEntryInZip()) ...
//     ... reader.current_entry_info() ...
//     reader.AdvanceToNextEntry();
//   }
class ZipReader {
 public:
  // Largest amount of data one Extract* call writes; an entry whose data
  // grows beyond it fails.
  static constexpr uint64_t kMaxEntryBytes = uint64_t{4} << 30;

  class EntryInfo {
   public:
    // |name| as stored in the archive; |version_made_by| and |external_attr|
    // are the central directory's fields.
    EntryInfo(const std::string& name,
              uint64_t original_size,
              uint64_t compressed_size,
              uint32_t version_made_by,
              uint32_t external_attr,
              bool is_encrypted,
              bool name_has_nul);

    // The name with backslashes read as separators and without a trailing
    // separator. Only meaningful when !is_unsafe().
    const base::FilePath& file_path() const { return file_path_; }
    // The name exactly as stored.
    const std::string& raw_name() const { return raw_name_; }
    // Declared uncompressed size; extraction checks the data against it.
    uint64_t original_size() const { return original_size_; }
    uint64_t compressed_size() const { return compressed_size_; }
    bool is_directory() const { return is_directory_; }
    bool is_symbolic_link() const { return is_symbolic_link_; }
    bool is_encrypted() const { return is_encrypted_; }
    // True when the name could reach outside the folder it is extracted
    // into: empty, absolute, a drive letter, a ".." component or a NUL.
    bool is_unsafe() const { return is_unsafe_; }
    // Unix permission bits when the archive carries them, else 0.
    uint32_t posix_mode() const { return posix_mode_; }

   private:
    std::string raw_name_;
    base::FilePath file_path_;
    uint64_t original_size_;
    uint64_t compressed_size_;
    bool is_directory_ = false;
    bool is_symbolic_link_ = false;
    bool is_encrypted_;
    bool is_unsafe_ = false;
    uint32_t posix_mode_ = 0;
  };

  ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;
  ~ZipReader();

  // True only for a readable archive whose central directory was found.
  // Positions the reader on the first entry.
  bool Open(const base::FilePath& zip_file_path);
  void Close();

  // True while the reader stands on an entry.
  bool HasMore() const;
  // Moves to the next entry; false on a corrupt directory record. After the
  // last entry it answers true and HasMore() becomes false.
  bool AdvanceToNextEntry();
  // Reads the current entry's directory record into current_entry_info().
  bool OpenCurrentEntryInZip();
  // Finds an entry by its stored name and opens it.
  bool LocateAndOpenEntry(const base::FilePath& path_in_zip);

  // Valid after OpenCurrentEntryInZip(); null before.
  const EntryInfo* current_entry_info() const { return current_entry_.get(); }
  int num_entries() const { return num_entries_; }

  // Writes the current entry to |output_file_path|, creating missing parent
  // folders. Fails on a directory entry, a symbolic link, encrypted data, a
  // CRC mismatch, data shorter or longer than declared, or a write error;
  // a partly written file is removed.
  bool ExtractCurrentEntryToFilePath(const base::FilePath& output_file_path);

  // Writes the current entry beneath |output_directory_path| under its own
  // name, creating folders. Refuses unsafe names and never follows a
  // symbolic link below |output_directory_path|, so nothing is written
  // outside it. A directory entry just creates the folder.
  bool ExtractCurrentEntryIntoDirectory(
      const base::FilePath& output_directory_path);

  // Reads the current entry into |output|. False, with |output| empty, when
  // the entry is larger than |max_read_bytes| or its data is corrupt.
  bool ExtractCurrentEntryToString(size_t max_read_bytes, std::string* output);

  // Receives entry data; answers false to stop extraction.
  class Sink {
   public:
    virtual ~Sink() = default;
    virtual bool Write(const char* data, size_t size) = 0;
  };

  // Streams the current entry's data to |sink|, checking the CRC and that
  // the data matches the declared size and stays within |max_bytes|.
  bool ExtractCurrentEntry(Sink* sink, uint64_t max_bytes);

 private:
  void* zip_file_ = nullptr;  // minizip's unzFile; null for an empty archive.
  int num_entries_ = 0;
  bool reached_end_ = true;
  std::unique_ptr<EntryInfo> current_entry_;
  // Of the current entry: its CRC-32 and whether it is stored uncompressed.
  uint32_t current_crc_ = 0;
  bool current_is_stored_ = false;
  bool current_is_deflated_ = false;
  base::FilePath path_;
  uint64_t file_size_ = 0;
};

}  // namespace zip

#endif  // CHROME_ZIP_ZIP_READER_H_
