// Copyright (c) The qv authors.

#include "base/pickle.h"

#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <new>

namespace base {

namespace {

constexpr size_t kAlignment = sizeof(uint32_t);

size_t AlignUp(size_t n) {
  return (n + kAlignment - 1) & ~(kAlignment - 1);
}

}  // namespace

// PickleIterator -------------------------------------------------------------

PickleIterator::PickleIterator(const Pickle& pickle)
    : payload_(pickle.payload()),
      read_index_(0),
      end_index_(pickle.valid() ? pickle.payload_size() : 0) {}

const char* PickleIterator::GetReadPointerAndAdvance(size_t num_bytes) {
  if (num_bytes > end_index_ - read_index_)
    return nullptr;
  const char* current = payload_ + read_index_;
  // The last field of a payload may be unpadded only if the writer was not a
  // Pickle; clamp so that the index never passes the end.
  read_index_ = std::min(end_index_, read_index_ + AlignUp(num_bytes));
  return current;
}

template <typename T>
bool PickleIterator::ReadPod(T* result) {
  const char* p = GetReadPointerAndAdvance(sizeof(T));
  if (!p)
    return false;
  memcpy(result, p, sizeof(T));
  return true;
}

bool PickleIterator::ReadBool(bool* result) {
  int value;
  if (!ReadInt(&value))
    return false;
  // Anything but 0 and 1 is not something a Pickle wrote.
  if (value != 0 && value != 1)
    return false;
  *result = value == 1;
  return true;
}

bool PickleIterator::ReadInt(int* result) {
  return ReadPod(result);
}

bool PickleIterator::ReadLong(long* result) {
  int64_t value;
  if (!ReadPod(&value))
    return false;
  *result = static_cast<long>(value);
  return true;
}

bool PickleIterator::ReadUInt16(uint16_t* result) {
  return ReadPod(result);
}

bool PickleIterator::ReadUInt32(uint32_t* result) {
  return ReadPod(result);
}

bool PickleIterator::ReadInt64(int64_t* result) {
  return ReadPod(result);
}

bool PickleIterator::ReadUInt64(uint64_t* result) {
  return ReadPod(result);
}

bool PickleIterator::ReadFloat(float* result) {
  return ReadPod(result);
}

bool PickleIterator::ReadDouble(double* result) {
  return ReadPod(result);
}

bool PickleIterator::ReadString(std::string* result) {
  int length;
  const char* data;
  if (!ReadData(&data, &length))
    return false;
  result->assign(data, static_cast<size_t>(length));
  return true;
}

bool PickleIterator::ReadString16(string16* result) {
  size_t saved = read_index_;
  int length;
  if (!ReadLength(&length))
    return false;
  size_t bytes = static_cast<size_t>(length) * sizeof(char16_t);
  const char* data = GetReadPointerAndAdvance(bytes);
  if (!data) {
    read_index_ = saved;
    return false;
  }
  result->resize(static_cast<size_t>(length));
  if (bytes)
    memcpy(&(*result)[0], data, bytes);
  return true;
}

bool PickleIterator::ReadData(const char** data, int* length) {
  size_t saved = read_index_;
  int len;
  if (!ReadLength(&len))
    return false;
  const char* p = GetReadPointerAndAdvance(static_cast<size_t>(len));
  if (!p) {
    read_index_ = saved;
    return false;
  }
  *data = p;
  *length = len;
  return true;
}

bool PickleIterator::ReadBytes(const char** data, int length) {
  if (length < 0)
    return false;
  const char* p = GetReadPointerAndAdvance(static_cast<size_t>(length));
  if (!p)
    return false;
  *data = p;
  return true;
}

bool PickleIterator::ReadLength(int* result) {
  size_t saved = read_index_;
  int value;
  if (!ReadInt(&value))
    return false;
  if (value < 0) {
    read_index_ = saved;
    return false;
  }
  *result = value;
  return true;
}

bool PickleIterator::SkipBytes(int num_bytes) {
  const char* unused;
  return ReadBytes(&unused, num_bytes);
}

// Pickle ----------------------------------------------------------------------

Pickle::Pickle() {
  Init(sizeof(Header));
}

Pickle::Pickle(size_t header_size) {
  Init(std::max(AlignUp(header_size), AlignUp(sizeof(Header))));
}

Pickle::Pickle(const char* data, size_t data_len) {
  uint32_t payload_size = 0;
  if (data && data_len >= sizeof(Header))
    memcpy(&payload_size, data, sizeof(payload_size));
  if (!data || data_len < sizeof(Header) || payload_size > data_len ||
      data_len - payload_size < sizeof(Header) ||
      (data_len - payload_size) % kAlignment != 0) {
    Init(sizeof(Header));
    valid_ = false;
    return;
  }
  InitFrom(data, data_len, data_len - payload_size);
}

Pickle::Pickle(const char* data, size_t data_len, size_t header_size) {
  uint32_t payload_size = 0;
  header_size = std::max(AlignUp(header_size), AlignUp(sizeof(Header)));
  if (data && data_len >= header_size)
    memcpy(&payload_size, data, sizeof(payload_size));
  if (!data || data_len < header_size ||
      payload_size != data_len - header_size) {
    Init(header_size);
    valid_ = false;
    return;
  }
  InitFrom(data, data_len, header_size);
}

Pickle::Pickle(const Pickle& other) {
  InitFrom(static_cast<const char*>(other.data()), other.size(),
           other.header_size_);
  valid_ = other.valid_;
}

Pickle& Pickle::operator=(const Pickle& other) {
  if (this == &other)
    return *this;
  free(header_);
  header_ = nullptr;
  capacity_ = 0;
  InitFrom(static_cast<const char*>(other.data()), other.size(),
           other.header_size_);
  valid_ = other.valid_;
  return *this;
}

Pickle::Pickle(Pickle&& other) noexcept
    : header_(other.header_),
      header_size_(other.header_size_),
      capacity_(other.capacity_),
      valid_(other.valid_) {
  other.header_ = nullptr;
  other.Init(other.header_size_);
  other.valid_ = true;
}

Pickle& Pickle::operator=(Pickle&& other) noexcept {
  if (this == &other)
    return *this;
  free(header_);
  header_ = other.header_;
  header_size_ = other.header_size_;
  capacity_ = other.capacity_;
  valid_ = other.valid_;
  other.header_ = nullptr;
  other.Init(other.header_size_);
  other.valid_ = true;
  return *this;
}

Pickle::~Pickle() {
  free(header_);
}

void Pickle::Init(size_t header_size) {
  header_size_ = header_size;
  capacity_ = 0;
  Reserve(64 - header_size_ % 64);
  memset(header_, 0, header_size_);
}

void Pickle::InitFrom(const char* data, size_t data_len, size_t header_size) {
  header_size_ = header_size;
  capacity_ = 0;
  Reserve(data_len - header_size);
  memcpy(header_, data, data_len);
}

void Pickle::Reserve(size_t payload_capacity) {
  if (header_ && payload_capacity <= capacity_)
    return;
  size_t new_capacity = std::max(payload_capacity, capacity_ * 2);
  new_capacity = AlignUp(new_capacity);
  void* p = realloc(header_, header_size_ + new_capacity);
  if (!p)
    throw std::bad_alloc();
  header_ = static_cast<Header*>(p);
  capacity_ = new_capacity;
}

bool Pickle::WriteBytes(const void* data, size_t length) {
  size_t old_size = header_->payload_size;
  size_t padded = AlignUp(length);
  if (padded < length || padded > kMaxPayloadSize - old_size)
    return false;
  Reserve(old_size + padded);
  char* dest = reinterpret_cast<char*>(header_) + header_size_ + old_size;
  if (length)
    memcpy(dest, data, length);
  memset(dest + length, 0, padded - length);
  header_->payload_size = static_cast<uint32_t>(old_size + padded);
  return true;
}

bool Pickle::WriteString(const std::string& value) {
  if (value.size() > static_cast<size_t>(INT32_MAX))
    return false;
  return WriteData(value.data(), static_cast<int>(value.size()));
}

bool Pickle::WriteString16(const string16& value) {
  if (value.size() > kMaxPayloadSize / sizeof(char16_t))
    return false;
  size_t saved = header_->payload_size;
  if (!WriteInt(static_cast<int>(value.size())))
    return false;
  if (!WriteBytes(value.data(), value.size() * sizeof(char16_t))) {
    header_->payload_size = static_cast<uint32_t>(saved);
    return false;
  }
  return true;
}

bool Pickle::WriteData(const char* data, int length) {
  if (length < 0)
    return false;
  size_t saved = header_->payload_size;
  if (!WriteInt(length))
    return false;
  if (!WriteBytes(data, static_cast<size_t>(length))) {
    header_->payload_size = static_cast<uint32_t>(saved);
    return false;
  }
  return true;
}

}  // namespace base
