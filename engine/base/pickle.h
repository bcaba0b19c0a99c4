// Copyright (c) The qv authors.
// Pickle: a growable byte buffer with a small header that records the payload
// size, plus a reader (PickleIterator). Every field is aligned to 4 bytes so
// that a buffer written on one side reads back identically on the other.
// Reads are bounds-checked and fail (return false) instead of running past the
// payload, so untrusted input never crashes the reader.

#ifndef BASE_PICKLE_H_
#define BASE_PICKLE_H_

#include <stddef.h>
#include <stdint.h>

#include <string>

#include "base/strings/string16.h"

namespace base {

class Pickle;

class PickleIterator {
 public:
  PickleIterator() = default;
  explicit PickleIterator(const Pickle& pickle);

  bool ReadBool(bool* result);
  bool ReadInt(int* result);
  bool ReadLong(long* result);
  bool ReadUInt16(uint16_t* result);
  bool ReadUInt32(uint32_t* result);
  bool ReadInt64(int64_t* result);
  bool ReadUInt64(uint64_t* result);
  bool ReadFloat(float* result);
  bool ReadDouble(double* result);
  bool ReadString(std::string* result);
  bool ReadString16(string16* result);
  // A length-prefixed blob; |data| points into the pickle.
  bool ReadData(const char** data, int* length);
  // |length| raw bytes (the caller knows the length); |data| points into the
  // pickle.
  bool ReadBytes(const char** data, int length);
  // A non-negative int, typically an element count.
  bool ReadLength(int* result);
  bool SkipBytes(int num_bytes);

  // Bytes not yet read.
  size_t RemainingBytes() const { return end_index_ - read_index_; }

 private:
  // Returns the start of |num_bytes| readable bytes and advances by the
  // aligned size, or nullptr (without advancing) when they are not there.
  const char* GetReadPointerAndAdvance(size_t num_bytes);
  template <typename T>
  bool ReadPod(T* result);

  const char* payload_ = nullptr;
  size_t read_index_ = 0;
  size_t end_index_ = 0;
};

class Pickle {
 public:
  struct Header {
    uint32_t payload_size;
  };

  // Largest payload a pickle accepts; writes beyond it fail.
  static constexpr size_t kMaxPayloadSize = 0x7fffffff - 64;

  Pickle();
  // |header_size| >= sizeof(Header); rounded up to a multiple of 4.
  explicit Pickle(size_t header_size);
  // Copies a serialized pickle. The header size is what the bytes imply
  // (|data_len| - payload size). A buffer too short for its header, or whose
  // payload size runs past |data_len|, yields an invalid (empty) pickle.
  Pickle(const char* data, size_t data_len);
  // As above with a known header size (the whole of |data_len| must be
  // header plus payload).
  Pickle(const char* data, size_t data_len, size_t header_size);
  Pickle(const Pickle& other);
  Pickle& operator=(const Pickle& other);
  // Moves leave |other| an empty, valid pickle.
  Pickle(Pickle&& other) noexcept;
  Pickle& operator=(Pickle&& other) noexcept;
  virtual ~Pickle();

  // False when the pickle was built from bytes that do not form a pickle.
  bool valid() const { return valid_; }

  size_t size() const { return header_size_ + header_->payload_size; }
  const void* data() const { return header_; }
  size_t header_size() const { return header_size_; }
  size_t payload_size() const { return header_->payload_size; }
  const char* payload() const {
    return reinterpret_cast<const char*>(header_) + header_size_;
  }
  const char* end_of_payload() const { return payload() + payload_size(); }

  bool WriteBool(bool value) { return WriteInt(value ? 1 : 0); }
  bool WriteInt(int value) { return WritePod(value); }
  // Longs are written as 64 bits so that both ends agree whatever their ABI.
  bool WriteLong(long value) { return WritePod(static_cast<int64_t>(value)); }
  bool WriteUInt16(uint16_t value) { return WritePod(value); }
  bool WriteUInt32(uint32_t value) { return WritePod(value); }
  bool WriteInt64(int64_t value) { return WritePod(value); }
  bool WriteUInt64(uint64_t value) { return WritePod(value); }
  bool WriteFloat(float value) { return WritePod(value); }
  bool WriteDouble(double value) { return WritePod(value); }
  bool WriteString(const std::string& value);
  bool WriteString16(const string16& value);
  bool WriteData(const char* data, int length);
  bool WriteBytes(const void* data, size_t length);

 protected:
  template <typename T>
  T* headerT() {
    return static_cast<T*>(header_);
  }
  template <typename T>
  const T* headerT() const {
    return static_cast<const T*>(header_);
  }

 private:
  friend class PickleIterator;

  template <typename T>
  bool WritePod(T value) {
    return WriteBytes(&value, sizeof(value));
  }
  void Init(size_t header_size);
  void InitFrom(const char* data, size_t data_len, size_t header_size);
  void Reserve(size_t payload_capacity);

  Header* header_ = nullptr;
  size_t header_size_ = 0;
  size_t capacity_ = 0;  // Bytes allocated after the header.
  bool valid_ = true;
};

}  // namespace base

#endif  // BASE_PICKLE_H_
