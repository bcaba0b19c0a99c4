// Copyright (c) The qv authors.
// Standard Base64 (RFC 4648, "+/" alphabet, "=" padding).

#ifndef BASE_BASE64_H_
#define BASE_BASE64_H_

#include <string>
#include <string_view>

namespace base {

void Base64Encode(std::string_view input, std::string* output);

// Accepts padded input, or unpadded input whose length is not 1 mod 4.
// Returns false (leaving |*output| unchanged) on any other character,
// misplaced padding or non-zero leftover bits.
bool Base64Decode(std::string_view input, std::string* output);

}  // namespace base

#endif  // BASE_BASE64_H_
