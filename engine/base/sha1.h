// Copyright (c) The qv authors.
// SHA-1 digests (FIPS 180-4). For identifiers and checksums, not security.

#ifndef BASE_SHA1_H_
#define BASE_SHA1_H_

#include <stddef.h>

#include <string>
#include <string_view>

namespace base {

enum { kSHA1Length = 20 };

// The 20 raw digest bytes of |str|.
std::string SHA1HashString(std::string_view str);

// Writes the 20 digest bytes of |data| to |hash|.
void SHA1HashBytes(const unsigned char* data, size_t len, unsigned char* hash);

}  // namespace base

#endif  // BASE_SHA1_H_
