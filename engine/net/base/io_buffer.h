// Copyright (c) The qv authors.
// Reference-counted byte buffers handed between a reader and the code that
// fills them. IOBuffer wraps storage it owns; the subclasses add a size,
// a string backing, a moving offset or growth.

#ifndef NET_BASE_IO_BUFFER_H_
#define NET_BASE_IO_BUFFER_H_

#include <stddef.h>

#include <memory>
#include <string>

#include "base/memory/ref_counted.h"

namespace net {

class IOBuffer : public base::RefCountedThreadSafe<IOBuffer> {
 public:
  IOBuffer();
  // Owns |size| fresh bytes (size must not be negative).
  explicit IOBuffer(int size);
  IOBuffer(const IOBuffer&) = delete;
  IOBuffer& operator=(const IOBuffer&) = delete;

  char* data() const { return data_; }

 protected:
  friend class base::RefCountedThreadSafe<IOBuffer>;
  // Does not own |data|; the subclass manages it.
  explicit IOBuffer(char* data);
  virtual ~IOBuffer();

  char* data_ = nullptr;
  bool owns_data_ = false;
};

class IOBufferWithSize : public IOBuffer {
 public:
  explicit IOBufferWithSize(int size);
  int size() const { return size_; }

 protected:
  ~IOBufferWithSize() override;

 private:
  int size_;
};

// A buffer whose bytes are a copy of a string.
class StringIOBuffer : public IOBuffer {
 public:
  explicit StringIOBuffer(const std::string& s);
  int size() const { return static_cast<int>(string_data_.size()); }

 private:
  ~StringIOBuffer() override;
  std::string string_data_;
};

// Walks over another buffer: data() points at the unconsumed part.
class DrainableIOBuffer : public IOBuffer {
 public:
  DrainableIOBuffer(IOBuffer* base, int size);

  void DidConsume(int bytes);
  int BytesRemaining() const { return size_ - used_; }
  int BytesConsumed() const { return used_; }
  void SetOffset(int bytes);
  int size() const { return size_; }

 private:
  ~DrainableIOBuffer() override;
  scoped_refptr<IOBuffer> base_;
  int size_;
  int used_ = 0;
};

// A buffer that can be enlarged; data() points at |offset| within it.
class GrowableIOBuffer : public IOBuffer {
 public:
  GrowableIOBuffer();

  // Keeps the existing bytes; the offset is clamped to the new size.
  void SetCapacity(int capacity);
  int capacity() const { return capacity_; }
  void set_offset(int offset);
  int offset() const { return offset_; }
  int RemainingCapacity() const { return capacity_ - offset_; }
  char* StartOfBuffer() const { return real_data_.get(); }

 private:
  ~GrowableIOBuffer() override;
  std::unique_ptr<char[]> real_data_;
  int capacity_ = 0;
  int offset_ = 0;
};

// Wraps bytes someone else owns for the buffer's life.
class WrappedIOBuffer : public IOBuffer {
 public:
  explicit WrappedIOBuffer(const char* data);

 protected:
  ~WrappedIOBuffer() override;
};

}  // namespace net

#endif  // NET_BASE_IO_BUFFER_H_
