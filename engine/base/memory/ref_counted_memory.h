// Copyright (c) The qv authors.
// Read-only byte buffers shared by reference count (resources, image data,
// messages). RefCountedStaticMemory wraps bytes that live forever;
// RefCountedBytes and RefCountedString own their bytes.

#ifndef BASE_MEMORY_REF_COUNTED_MEMORY_H_
#define BASE_MEMORY_REF_COUNTED_MEMORY_H_

#include <stddef.h>

#include <string>
#include <vector>

#include "base/memory/ref_counted.h"

namespace base {

class RefCountedMemory : public RefCountedThreadSafe<RefCountedMemory> {
 public:
  // May be null when size() is 0.
  virtual const unsigned char* front() const = 0;
  virtual size_t size() const = 0;

  // Same size and same bytes.
  bool Equals(const scoped_refptr<RefCountedMemory>& other) const;

  template <typename T>
  const T* front_as() const {
    return reinterpret_cast<const T*>(front());
  }

 protected:
  friend class RefCountedThreadSafe<RefCountedMemory>;
  RefCountedMemory() = default;
  virtual ~RefCountedMemory() = default;
};

class RefCountedStaticMemory : public RefCountedMemory {
 public:
  RefCountedStaticMemory() : data_(nullptr), length_(0) {}
  RefCountedStaticMemory(const void* data, size_t length)
      : data_(length ? static_cast<const unsigned char*>(data) : nullptr),
        length_(length) {}

  const unsigned char* front() const override { return data_; }
  size_t size() const override { return length_; }

 private:
  ~RefCountedStaticMemory() override = default;

  const unsigned char* data_;
  size_t length_;
};

class RefCountedBytes : public RefCountedMemory {
 public:
  RefCountedBytes() = default;
  explicit RefCountedBytes(const std::vector<unsigned char>& initializer)
      : data_(initializer) {}
  RefCountedBytes(const unsigned char* p, size_t size) : data_(p, p + size) {}

  // Takes the contents of |to_destroy|, leaving it empty.
  static scoped_refptr<RefCountedBytes> TakeVector(
      std::vector<unsigned char>* to_destroy);

  const unsigned char* front() const override {
    return data_.empty() ? nullptr : data_.data();
  }
  size_t size() const override { return data_.size(); }

  const std::vector<unsigned char>& data() const { return data_; }
  std::vector<unsigned char>& data() { return data_; }

 private:
  ~RefCountedBytes() override = default;
  std::vector<unsigned char> data_;
};

class RefCountedString : public RefCountedMemory {
 public:
  RefCountedString() = default;

  // Takes the contents of |to_destroy|, leaving it empty.
  static scoped_refptr<RefCountedString> TakeString(std::string* to_destroy);

  const unsigned char* front() const override {
    return data_.empty() ? nullptr
                         : reinterpret_cast<const unsigned char*>(data_.data());
  }
  size_t size() const override { return data_.size(); }

  const std::string& data() const { return data_; }
  std::string& data() { return data_; }

 private:
  ~RefCountedString() override = default;
  std::string data_;
};

}  // namespace base

#endif  // BASE_MEMORY_REF_COUNTED_MEMORY_H_
