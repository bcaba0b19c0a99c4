// Copyright (c) The qv authors.

#include "base/base64.h"

#include <stdint.h>

namespace base {

namespace {

// Converts bytes to Base64 text and back, 24 bits at a time when encoding and 6 bits per character
// when decoding. Both directions build a local string and swap it into the output at the end. A
// decode that fails returns before the swap.
const char kAlphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int DecodeChar(char c) {
  if (c >= 'A' && c <= 'Z')
    return c - 'A';
  if (c >= 'a' && c <= 'z')
    return c - 'a' + 26;
  if (c >= '0' && c <= '9')
    return c - '0' + 52;
  if (c == '+')
    return 62;
  if (c == '/')
    return 63;
  return -1;
}

}  // namespace

void Base64Encode(std::string_view input, std::string* output) {
  std::string out;
  // Four characters for each started group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8.
  out.reserve((input.size() + 2) / 3 * 4);
  const unsigned char* p = reinterpret_cast<const unsigned char*>(input.data());
  size_t i = 0;
  for (; i + 2 < input.size(); i += 3) {
    uint32_t v = (p[i] << 16) | (p[i + 1] << 8) | p[i + 2];
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.push_back(kAlphabet[(v >> 6) & 63]);
    out.push_back(kAlphabet[v & 63]);
  }
  size_t rest = input.size() - i;
  if (rest == 1) {
    // The missing low bytes count as zero: "M" (77) gives the values 19 and 16, so "TQ==".
    uint32_t v = p[i] << 16;
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.append("==");
  } else if (rest == 2) {
    uint32_t v = (p[i] << 16) | (p[i + 1] << 8);
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.push_back(kAlphabet[(v >> 6) & 63]);
    out.push_back('=');
  }
  output->swap(out);
}

bool Base64Decode(std::string_view input, std::string* output) {
  size_t length = input.size();
  if (length % 4 == 0 && length >= 4) {
    if (input[length - 1] == '=')
      --length;
    if (input[length - 1] == '=')
      --length;
  }
  // A single leftover character carries 6 bits, too few for a byte.
  if (length % 4 == 1)
    return false;

  std::string out;
  out.reserve(length / 4 * 3 + 2);
  uint32_t accumulator = 0;
  int bits = 0;
  for (size_t i = 0; i < length; ++i) {
    int value = DecodeChar(input[i]);
    if (value < 0)
      return false;
    accumulator = (accumulator << 6) | static_cast<uint32_t>(value);
    bits += 6;
    if (bits >= 8) {
      // The bits not yet output stay for the next byte: "TQ" collects 12 bits, outputs 1232 >> 4 =
      // 77 and leaves 4.
      bits -= 8;
      out.push_back(static_cast<char>((accumulator >> bits) & 0xFF));
    }
  }
  // Leftover bits of a final partial group must be zero.
  if (bits > 0 && (accumulator & ((1u << bits) - 1)) != 0)
    return false;
  output->swap(out);
  return true;
}

}  // namespace base
