// Copyright (c) The qv authors.

#include "net/base/io_buffer.h"

#include <string.h>

#include "base/logging.h"

namespace net {

// Implements the buffer family around one shared pointer, data_, which each subclass aims at its
// own storage. Only the size constructor marks the bytes as owned, so the base destructor frees
// those and leaves the subclasses' memory to its holders. The drainable and growable kinds move
// data_ as their offset changes.
IOBuffer::IOBuffer() = default;

IOBuffer::IOBuffer(int size) {
  CHECK_GE(size, 0);
  // Size 0 still allocates one byte, so data() is not null.
  data_ = new char[size > 0 ? size : 1];
  owns_data_ = true;
}

IOBuffer::IOBuffer(char* data) : data_(data) {}

IOBuffer::~IOBuffer() {
  if (owns_data_)
    delete[] data_;
  data_ = nullptr;
}

IOBufferWithSize::IOBufferWithSize(int size) : IOBuffer(size), size_(size) {}
IOBufferWithSize::~IOBufferWithSize() = default;

StringIOBuffer::StringIOBuffer(const std::string& s)
    : IOBuffer(static_cast<char*>(nullptr)), string_data_(s) {
  // Set in the body because the base constructor runs before string_data_ exists.
  data_ = &string_data_[0];
}

StringIOBuffer::~StringIOBuffer() {
  // The string owns the bytes.
  data_ = nullptr;
}

// The reference in base_ keeps the underlying bytes alive while this view points into them.
DrainableIOBuffer::DrainableIOBuffer(IOBuffer* base, int size)
    : IOBuffer(base->data()), base_(base), size_(size) {
  CHECK_GE(size, 0);
}

DrainableIOBuffer::~DrainableIOBuffer() {
  data_ = nullptr;
}

// Counts are relative: with size 10, consuming 4 and then 3 leaves 3 remaining. Going past the end
// fails the CHECK in SetOffset.
void DrainableIOBuffer::DidConsume(int bytes) {
  SetOffset(used_ + bytes);
}

void DrainableIOBuffer::SetOffset(int bytes) {
  CHECK(bytes >= 0 && bytes <= size_);
  used_ = bytes;
  data_ = base_->data() + used_;
}

GrowableIOBuffer::GrowableIOBuffer() : IOBuffer(static_cast<char*>(nullptr)) {}

GrowableIOBuffer::~GrowableIOBuffer() {
  data_ = nullptr;
}

// The bytes move to a new block on each call, so pointers taken earlier from data() or
// StartOfBuffer() dangle afterwards. Shrinking from 8 to 4 with offset 6 keeps the first 4 bytes
// and pulls the offset back to 4.
void GrowableIOBuffer::SetCapacity(int capacity) {
  CHECK_GE(capacity, 0);
  std::unique_ptr<char[]> bigger(new char[capacity > 0 ? capacity : 1]);
  if (real_data_)
    memcpy(bigger.get(), real_data_.get(),
           static_cast<size_t>(capacity < capacity_ ? capacity : capacity_));
  real_data_ = std::move(bigger);
  capacity_ = capacity;
  if (offset_ > capacity)
    offset_ = capacity;
  // Called even when the offset is unchanged, because data_ still points into the freed block. It
  // must follow the capacity_ update, which its CHECK uses.
  set_offset(offset_);
}

void GrowableIOBuffer::set_offset(int offset) {
  CHECK(offset >= 0 && offset <= capacity_);
  offset_ = offset;
  data_ = real_data_ ? real_data_.get() + offset : nullptr;
}

WrappedIOBuffer::WrappedIOBuffer(const char* data)
    : IOBuffer(const_cast<char*>(data)) {}

WrappedIOBuffer::~WrappedIOBuffer() {
  data_ = nullptr;
}

}  // namespace net
