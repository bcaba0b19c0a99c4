// Copyright (c) The qv authors.

#include "base/sha1.h"

#include <stdint.h>
#include <string.h>

#include <algorithm>

namespace base {

namespace {

uint32_t RotateLeft(uint32_t x, int n) {
  return (x << n) | (x >> (32 - n));
}

class SHA1Context {
 public:
  void Update(const unsigned char* data, size_t len) {
    length_ += static_cast<uint64_t>(len) * 8;
    while (len > 0) {
      size_t take = std::min(len, sizeof(block_) - block_used_);
      memcpy(block_ + block_used_, data, take);
      block_used_ += take;
      data += take;
      len -= take;
      if (block_used_ == sizeof(block_)) {
        ProcessBlock();
        block_used_ = 0;
      }
    }
  }

  void Final(unsigned char* hash) {
    uint64_t length = length_;
    unsigned char pad = 0x80;
    Update(&pad, 1);
    unsigned char zero = 0;
    while (block_used_ != 56)
      Update(&zero, 1);
    unsigned char bits[8];
    for (int i = 0; i < 8; ++i)
      bits[i] = static_cast<unsigned char>(length >> (56 - 8 * i));
    Update(bits, 8);
    for (int i = 0; i < 5; ++i) {
      for (int j = 0; j < 4; ++j)
        hash[i * 4 + j] = static_cast<unsigned char>(h_[i] >> (24 - 8 * j));
    }
  }

 private:
  void ProcessBlock() {
    uint32_t w[80];
    for (int i = 0; i < 16; ++i) {
      w[i] = (static_cast<uint32_t>(block_[i * 4]) << 24) |
             (static_cast<uint32_t>(block_[i * 4 + 1]) << 16) |
             (static_cast<uint32_t>(block_[i * 4 + 2]) << 8) |
             static_cast<uint32_t>(block_[i * 4 + 3]);
    }
    for (int i = 16; i < 80; ++i)
      w[i] = RotateLeft(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
    uint32_t a = h_[0], b = h_[1], c = h_[2], d = h_[3], e = h_[4];
    for (int i = 0; i < 80; ++i) {
      uint32_t f, k;
      if (i < 20) {
        f = (b & c) | (~b & d);
        k = 0x5A827999;
      } else if (i < 40) {
        f = b ^ c ^ d;
        k = 0x6ED9EBA1;
      } else if (i < 60) {
        f = (b & c) | (b & d) | (c & d);
        k = 0x8F1BBCDC;
      } else {
        f = b ^ c ^ d;
        k = 0xCA62C1D6;
      }
      uint32_t temp = RotateLeft(a, 5) + f + e + k + w[i];
      e = d;
      d = c;
      c = RotateLeft(b, 30);
      b = a;
      a = temp;
    }
    h_[0] += a;
    h_[1] += b;
    h_[2] += c;
    h_[3] += d;
    h_[4] += e;
  }

  uint32_t h_[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
  unsigned char block_[64];
  size_t block_used_ = 0;
  uint64_t length_ = 0;
};

}  // namespace

void SHA1HashBytes(const unsigned char* data, size_t len, unsigned char* hash) {
  SHA1Context context;
  context.Update(data, len);
  context.Final(hash);
}

std::string SHA1HashString(std::string_view str) {
  unsigned char hash[kSHA1Length];
  SHA1HashBytes(reinterpret_cast<const unsigned char*>(str.data()), str.size(),
                hash);
  return std::string(reinterpret_cast<const char*>(hash), kSHA1Length);
}

}  // namespace base
