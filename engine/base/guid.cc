// Copyright (c) The qv authors.

#include "base/guid.h"

#include <stdint.h>

#include "base/rand_util.h"
#include "base/strings/string_util.h"
#include "base/strings/stringprintf.h"

namespace base {

std::string GenerateGUID() {
  uint64_t bytes[2] = {RandUint64(), RandUint64()};
  // Version 4 and the RFC 4122 variant bits.
  bytes[0] = (bytes[0] & 0xffffffffffff0fffULL) | 0x0000000000004000ULL;
  bytes[1] = (bytes[1] & 0x3fffffffffffffffULL) | 0x8000000000000000ULL;
  return StringPrintf(
      "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned int>(bytes[0] >> 32),
      static_cast<unsigned int>((bytes[0] >> 16) & 0xffff),
      static_cast<unsigned int>(bytes[0] & 0xffff),
      static_cast<unsigned int>(bytes[1] >> 48),
      static_cast<unsigned long long>(bytes[1] & 0xffffffffffffULL));
}

bool IsValidGUID(const std::string& guid) {
  if (guid.size() != 36)
    return false;
  for (size_t i = 0; i < guid.size(); ++i) {
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? guid[i] != '-' : !IsHexDigit(guid[i]))
      return false;
  }
  return true;
}

}  // namespace base
