// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#ifndef UI_BASE_RESOURCE_DATA_PACK_H_
#define UI_BASE_RESOURCE_DATA_PACK_H_

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "base/files/file_path.h"
#include "base/memory/ref_counted_memory.h"
#include "base/strings/string_piece.h"
#include "ui/base/layout.h"

namespace ui {

// A loaded resource pack (format: ui/base/resource/data_pack_format.h).
// The whole file is read into memory and validated when loaded, so lookups
// never see a malformed table. Immutable after loading and safe to read
// from any thread.
class DataPack {
 public:
  enum TextEncodingType { BINARY = 0, UTF8 = 1, UTF16 = 2 };

  // Packs larger than this are refused.
  static constexpr size_t kMaxPackSize = size_t{512} << 20;

  explicit DataPack(ScaleFactor scale_factor);
  DataPack(const DataPack&) = delete;
  DataPack& operator=(const DataPack&) = delete;
  ~DataPack();

  // Reads and validates the pack. On failure (logged: unreadable file,
  // wrong version or encoding, truncated table, ids out of order, offsets
  // decreasing or past the end) the pack stays empty and false is
  // returned.
  bool LoadFromPath(const base::FilePath& path);
  // The same, from bytes in memory.
  bool LoadFromBuffer(std::string data);

  bool HasResource(uint16_t resource_id) const;
  // Points |data| at the resource's bytes, which live as long as the pack.
  bool GetStringPiece(uint16_t resource_id, base::StringPiece* data) const;
  // The resource's bytes without a copy; null when absent.
  scoped_refptr<base::RefCountedStaticMemory> GetStaticMemory(
      uint16_t resource_id) const;

  TextEncodingType GetTextEncodingType() const { return text_encoding_; }
  ScaleFactor GetScaleFactor() const { return scale_factor_; }
  size_t resource_count() const { return resource_count_; }

  // Writes a pack holding |resources|.
  static bool WritePack(const base::FilePath& path,
                        const std::map<uint16_t, base::StringPiece>& resources,
                        TextEncodingType text_encoding);

 private:
  // Offset of the table entry of |resource_id|, or 0 when absent.
  size_t FindEntry(uint16_t resource_id) const;
  // Checks the header and table of data_ and takes the count and encoding.
  bool Validate(std::string* error);

  std::string data_;
  size_t resource_count_ = 0;
  TextEncodingType text_encoding_ = BINARY;
  const ScaleFactor scale_factor_;
};

}  // namespace ui

#endif  // UI_BASE_RESOURCE_DATA_PACK_H_
