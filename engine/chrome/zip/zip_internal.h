// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#ifndef CHROME_ZIP_ZIP_INTERNAL_H_
#define CHROME_ZIP_ZIP_INTERNAL_H_

#include <cstdint>
#include <string>
#include <vector>

#include "base/files/file_path.h"

namespace zip {

class ZipReader;

namespace internal {

// Splits a relative entry path into its components, dropping empty and "."
// ones. False when a component is "..".
bool SplitEntryPath(const base::FilePath& path,
                    std::vector<std::string>* components);

// Creates |path| and its missing parents (a trusted path: links are
// followed). True when it is a folder afterwards.
bool CreateDirectoryAndParents(const base::FilePath& path);

// What one extraction beneath a folder made, for undoing it.
struct ExtractionRecord {
  // Paths relative to the output folder, in creation order.
  std::vector<base::FilePath> created;
  uint64_t bytes_written = 0;
};

// Extracts the reader's current entry beneath |output_dir| (which must
// exist), writing at most |max_bytes| of data. Every component below
// |output_dir| is opened without following links, so a link planted there
// cannot redirect the write.
bool ExtractCurrentEntryBeneath(ZipReader* reader,
                                const base::FilePath& output_dir,
                                uint64_t max_bytes,
                                ExtractionRecord* record);

// Removes what |record| lists, newest first; folders only when empty.
void UndoExtraction(const base::FilePath& output_dir,
                    const ExtractionRecord& record);

}  // namespace internal
}  // namespace zip

#endif  // CHROME_ZIP_ZIP_INTERNAL_H_
