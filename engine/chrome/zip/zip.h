// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#ifndef CHROME_ZIP_ZIP_H_
#define CHROME_ZIP_ZIP_H_

#include <cstdint>

#include "base/files/file_path.h"

namespace zip {

// Upper bound on the bytes one Unzip() call writes.
constexpr uint64_t kMaxUnzipTotalBytes = uint64_t{4} << 30;

// Extracts every entry of |zip_file| beneath |dest_dir|, creating folders
// (|dest_dir| too). The whole archive is refused before anything is written
// when any entry is unsafe (absolute, drive letter, a ".." component), is a
// symbolic link or is encrypted, or when the declared sizes add up to more
// than kMaxUnzipTotalBytes. A corrupt entry (CRC mismatch, truncated data,
// size not as declared) or a write error fails the unzip and removes what
// this call created. Nothing is ever written outside |dest_dir|. Logs why
// it failed.
bool Unzip(const base::FilePath& zip_file, const base::FilePath& dest_dir);

}  // namespace zip

#endif  // CHROME_ZIP_ZIP_H_
