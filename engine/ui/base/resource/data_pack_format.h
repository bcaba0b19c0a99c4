// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#ifndef UI_BASE_RESOURCE_DATA_PACK_FORMAT_H_
#define UI_BASE_RESOURCE_DATA_PACK_FORMAT_H_

#include <cstddef>
#include <cstdint>

// Layout of a version 4 resource pack, all integers little-endian:
//   u32 version, u32 resource count, u8 text encoding,
//   (count + 1) entries of {u16 id, u32 offset} sorted by id, the last one
//   a sentinel (id 0) whose offset is the end of the data,
//   then the resource data. Offsets are from the start of the file.
namespace ui {
namespace data_pack_format {

constexpr uint32_t kFileFormatVersion = 4;
constexpr size_t kHeaderLength = 4 + 4 + 1;
constexpr size_t kEntryLength = 2 + 4;

inline uint16_t ReadU16(const unsigned char* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline uint32_t ReadU32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace data_pack_format
}  // namespace ui

#endif  // UI_BASE_RESOURCE_DATA_PACK_FORMAT_H_
