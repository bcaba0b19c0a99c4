// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#include "chrome/zip/zip.h"

#include "base/logging.h"
#include "chrome/zip/zip_internal.h"
#include "chrome/zip/zip_reader.h"

namespace zip {

namespace {

// Walks every entry without writing anything; false (logged) when the
// archive must be refused as a whole.
bool VetArchive(const base::FilePath& zip_file) {
  // This reader is local to the check, so Unzip() opens the archive again and starts from the
  // first entry. An empty archive never enters the loop and passes.
  ZipReader reader;
  if (!reader.Open(zip_file)) {
    VLOG(1) << "cannot open zip archive " << zip_file.value();
    return false;
  }
  uint64_t declared_total = 0;
  while (reader.HasMore()) {
    // Entry info comes from the central directory alone, so this pass decompresses nothing.
    if (!reader.OpenCurrentEntryInZip()) {
      LOG(ERROR) << "corrupt central directory in " << zip_file.value();
      return false;
    }
    const ZipReader::EntryInfo* entry = reader.current_entry_info();
    const char* problem = nullptr;
    if (entry->is_unsafe())
      problem = "its name could reach outside the target folder";
    else if (entry->is_symbolic_link())
      problem = "it is a symbolic link";
    else if (entry->is_encrypted())
      problem = "it is encrypted";
    if (problem) {
      LOG(ERROR) << "refusing " << zip_file.value() << ": entry \""
                 << entry->raw_name() << "\" is not allowed (" << problem
                 << ")";
      return false;
    }
    declared_total += entry->original_size();
    // With two entries declared at 3 GiB each, the first passes and the second brings the total to
    // 6 GiB, above the 4 GiB limit.
    if (declared_total > kMaxUnzipTotalBytes) {
      LOG(ERROR) << "refusing " << zip_file.value()
                 << ": it would extract to more than " << kMaxUnzipTotalBytes
                 << " bytes";
      return false;
    }
    if (!reader.AdvanceToNextEntry()) {
      LOG(ERROR) << "corrupt central directory in " << zip_file.value();
      return false;
    }
  }
  return true;
}

}  // namespace

bool Unzip(const base::FilePath& zip_file, const base::FilePath& dest_dir) {
  // Vetting comes before the folder is made, so a refused archive leaves no empty |dest_dir|
  // behind.
  if (!VetArchive(zip_file))
    return false;
  if (!internal::CreateDirectoryAndParents(dest_dir)) {
    LOG(ERROR) << "cannot create folder " << dest_dir.value();
    return false;
  }

  ZipReader reader;
  if (!reader.Open(zip_file)) {
    VLOG(1) << "cannot open zip archive " << zip_file.value();
    return false;
  }
  internal::ExtractionRecord record;
  while (reader.HasMore()) {
    // The order matters: the entry info must be loaded before extraction, and the reader moves on
    // only after success. The byte budget shrinks as entries are written: after 1 GiB, the next
    // entry may hold at most 3 GiB.
    bool ok = reader.OpenCurrentEntryInZip() &&
              internal::ExtractCurrentEntryBeneath(
                  &reader, dest_dir, kMaxUnzipTotalBytes - record.bytes_written,
                  &record) &&
              reader.AdvanceToNextEntry();
    if (!ok) {
      LOG(ERROR) << "failed to unzip " << zip_file.value() << " into "
                 << dest_dir.value();
      // |dest_dir| itself is not in the record, so it stays even when this call created it.
      internal::UndoExtraction(dest_dir, record);
      return false;
    }
  }
  return true;
}

}  // namespace zip
