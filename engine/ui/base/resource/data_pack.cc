// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#include "ui/base/resource/data_pack.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <utility>

#include "base/logging.h"
#include "ui/base/resource/data_pack_format.h"
#include "ui/base/resource/data_pack_writer.h"

namespace ui {

namespace {

using data_pack_format::kEntryLength;
using data_pack_format::kFileFormatVersion;
using data_pack_format::kHeaderLength;
using data_pack_format::ReadU16;
using data_pack_format::ReadU32;

// Reads the whole file into |out|, or returns false with |error| set. After a short read |out|
// still has the full length but only part of the content, so callers must not use it on failure.
bool ReadRegularFile(const base::FilePath& path,
                     size_t max_size,
                     std::string* out,
                     std::string* error) {
  // O_NONBLOCK keeps open() from waiting for a writer when the path is a FIFO. The type is then
  // checked on the open descriptor, so the file checked is the file read.
  int fd = open(path.value().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *error = "cannot open: " + std::string(strerror(errno));
    return false;
  }
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    *error = "not a regular file";
    return false;
  }
  // Checked before the resize below, so the file's size cannot force an allocation above
  // |max_size|.
  if (static_cast<uint64_t>(info.st_size) > max_size) {
    close(fd);
    *error = "file too large";
    return false;
  }
  // The length is fixed here. A file that shrinks meanwhile ends as a short read, and bytes added
  // later are not read.
  out->resize(static_cast<size_t>(info.st_size));
  size_t done = 0;
  while (done < out->size()) {
    ssize_t n = read(fd, &(*out)[done], out->size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    // Both end of file and a real error stop the loop; the comparison of |done| with the expected
    // size reports either one.
    if (n <= 0)
      break;
    done += static_cast<size_t>(n);
  }
  close(fd);
  if (done != out->size()) {
    *error = "short read";
    return false;
  }
  return true;
}

}  // namespace

DataPack::DataPack(ScaleFactor scale_factor) : scale_factor_(scale_factor) {}

DataPack::~DataPack() = default;

bool DataPack::LoadFromPath(const base::FilePath& path) {
  std::string data;
  std::string error;
  if (!ReadRegularFile(path, kMaxPackSize, &data, &error)) {
    LOG(ERROR) << "cannot read resource pack " << path.value() << ": " << error;
    return false;
  }
  // LoadFromBuffer logs what is wrong with the bytes; the message here adds which file they came
  // from.
  if (!LoadFromBuffer(std::move(data))) {
    LOG(ERROR) << "resource pack " << path.value() << " was refused";
    return false;
  }
  return true;
}

// Stores the bytes first because Validate reads data_. On failure everything goes back to the
// empty state, where lookups find nothing.
bool DataPack::LoadFromBuffer(std::string data) {
  data_ = std::move(data);
  std::string error;
  if (!Validate(&error)) {
    LOG(ERROR) << "corrupt resource pack: " << error;
    data_.clear();
    resource_count_ = 0;
    text_encoding_ = BINARY;
    return false;
  }
  return true;
}

// Each check makes the next read possible: the header length before its fields, then the table
// length before its entries. The count and encoding members are set only after every check has
// passed, and the lookups rely on these checks instead of repeating them.
bool DataPack::Validate(std::string* error) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(data_.data());
  const size_t size = data_.size();
  if (size < kHeaderLength) {
    *error = "shorter than its header";
    return false;
  }
  const uint32_t version = ReadU32(bytes);
  if (version != kFileFormatVersion) {
    *error = "version " + std::to_string(version) + ", expected " +
             std::to_string(kFileFormatVersion);
    return false;
  }
  const uint32_t count = ReadU32(bytes + 4);
  const uint8_t encoding = bytes[8];
  if (encoding != BINARY && encoding != UTF8 && encoding != UTF16) {
    *error = "unknown text encoding " + std::to_string(encoding);
    return false;
  }
  // The count comes from the file; compare in 64 bits so that a huge value
  // cannot wrap around.
  const uint64_t table_end =
      kHeaderLength + (uint64_t{count} + 1) * kEntryLength;
  // The extra entry is the sentinel. A count of 2 needs 9 + 3 * 6 = 27 bytes before any resource
  // data.
  if (table_end > size) {
    *error = "table of " + std::to_string(count) + " entries is truncated";
    return false;
  }
  // Starting from the end of the table means that no resource can overlap the header or the table.
  uint32_t previous_offset = static_cast<uint32_t>(table_end);
  // Runs through the sentinel at index |count|, whose offset must be checked too. Its id is 0, so
  // the ordering test leaves it out.
  for (uint32_t i = 0; i <= count; ++i) {
    const unsigned char* entry = bytes + kHeaderLength + i * kEntryLength;
    const uint16_t id = ReadU16(entry);
    const uint32_t offset = ReadU32(entry + 2);
    // Lookups are binary searches: ids must strictly increase.
    if (i > 0 && i < count && id <= ReadU16(entry - kEntryLength)) {
      *error = "resource ids out of order at entry " + std::to_string(i);
      return false;
    }
    // Equal offsets are accepted; they describe an empty resource.
    if (offset < previous_offset) {
      *error = "offset of entry " + std::to_string(i) + " goes backwards";
      return false;
    }
    if (offset > size) {
      *error = "offset of entry " + std::to_string(i) + " is past the end";
      return false;
    }
    previous_offset = offset;
  }
  resource_count_ = count;
  text_encoding_ = static_cast<TextEncodingType>(encoding);
  return true;
}

// Binary search over the half-open range [low, high). With ids 5, 9 and 12, looking for 12 tries
// index 1, then index 2, and returns 9 + 2 * 6 = 21. Zero can mean "absent" because the first
// entry starts after the header, at 9.
size_t DataPack::FindEntry(uint16_t resource_id) const {
  const auto* bytes = reinterpret_cast<const unsigned char*>(data_.data());
  size_t low = 0;
  size_t high = resource_count_;
  while (low < high) {
    const size_t mid = low + (high - low) / 2;
    const size_t at = kHeaderLength + mid * kEntryLength;
    const uint16_t id = ReadU16(bytes + at);
    if (id == resource_id)
      return at;
    if (id < resource_id)
      low = mid + 1;
    else
      high = mid;
  }
  return 0;
}

bool DataPack::HasResource(uint16_t resource_id) const {
  return FindEntry(resource_id) != 0;
}

bool DataPack::GetStringPiece(uint16_t resource_id,
                              base::StringPiece* data) const {
  const size_t at = FindEntry(resource_id);
  if (!at)
    return false;
  const auto* bytes = reinterpret_cast<const unsigned char*>(data_.data());
  // Validated on load: begin <= end <= size.
  const uint32_t begin = ReadU32(bytes + at + 2);
  // A resource ends where the next entry's offset begins. For the last resource that entry is the
  // sentinel, so no special case is needed.
  const uint32_t end = ReadU32(bytes + at + kEntryLength + 2);
  *data = base::StringPiece(data_.data() + begin, end - begin);
  return true;
}

scoped_refptr<base::RefCountedStaticMemory> DataPack::GetStaticMemory(
    uint16_t resource_id) const {
  base::StringPiece data;
  if (!GetStringPiece(resource_id, &data))
    return nullptr;
  // The buffer points into data_, so the pack must outlive it, even though the buffer itself is
  // reference counted.
  return new base::RefCountedStaticMemory(data.data(), data.size());
}

// static
bool DataPack::WritePack(const base::FilePath& path,
                         const std::map<uint16_t, base::StringPiece>& resources,
                         TextEncodingType text_encoding) {
  std::map<uint16_t, std::string> copies;
  for (const auto& resource : resources)
    copies[resource.first] = std::string(resource.second);
  std::string error;
  // The cast depends on TextEncodingType and PackTextEncoding giving the same numbers to the same
  // encodings; change them together.
  if (!WriteDataPack(path.value(), copies,
                     static_cast<PackTextEncoding>(text_encoding), &error)) {
    LOG(ERROR) << "cannot write resource pack " << path.value() << ": "
               << error;
    return false;
  }
  return true;
}

}  // namespace ui
