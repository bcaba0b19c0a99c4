// Copyright (c) The qv authors.
// Number <-> string conversions. The String->number forms are strict: the
// whole input must be the number (no blanks around it). On failure they
// still store the best effort (clamped on overflow) and return false.

#ifndef BASE_STRINGS_STRING_NUMBER_CONVERSIONS_H_
#define BASE_STRINGS_STRING_NUMBER_CONVERSIONS_H_

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/strings/string16.h"

namespace base {

std::string IntToString(int value);
string16 IntToString16(int value);
std::string UintToString(unsigned value);
std::string Int64ToString(int64_t value);
std::string Uint64ToString(uint64_t value);
std::string SizeTToString(size_t value);
// The shortest text that reads back as the same double ("0.1", "1e+21").
std::string DoubleToString(double value);

inline std::string NumberToString(int value) {
  return IntToString(value);
}
inline std::string NumberToString(unsigned value) {
  return UintToString(value);
}
inline std::string NumberToString(int64_t value) {
  return Int64ToString(value);
}
inline std::string NumberToString(uint64_t value) {
  return Uint64ToString(value);
}
inline std::string NumberToString(double value) {
  return DoubleToString(value);
}

bool StringToInt(std::string_view input, int* output);
bool StringToInt(std::u16string_view input, int* output);
bool StringToUint(std::string_view input, unsigned* output);
bool StringToInt64(std::string_view input, int64_t* output);
bool StringToInt64(std::u16string_view input, int64_t* output);
bool StringToUint64(std::string_view input, uint64_t* output);
bool StringToSizeT(std::string_view input, size_t* output);
// Decimal notation only: no hex, "inf" or "nan".
bool StringToDouble(const std::string& input, double* output);

// Upper-case hex of |size| bytes.
std::string HexEncode(const void* bytes, size_t size);
// Hex with an optional "0x" prefix; up to 8 digits, taken as the bits of a
// 32-bit value ("ffffffff" is -1).
bool HexStringToInt(std::string_view input, int* output);
bool HexStringToUInt(std::string_view input, uint32_t* output);
bool HexStringToInt64(std::string_view input, int64_t* output);
// Pairs of hex digits; appends to |output|.
bool HexStringToBytes(std::string_view input, std::vector<uint8_t>* output);

}  // namespace base

#endif  // BASE_STRINGS_STRING_NUMBER_CONVERSIONS_H_
