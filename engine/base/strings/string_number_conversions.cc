// Copyright (c) The qv authors.

#include "base/strings/string_number_conversions.h"

#include <errno.h>
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/strings/string_util.h"

namespace base {

namespace {

// Converts numbers to text and back. Integer text is read by one template, which the decimal and
// hex entry points call with their own type and base. Integers are written by another template
// that takes unsigned values, so signed ones are first split into sign and magnitude. Doubles go
// through snprintf and strtod with the thread's locale switched to "C" and then put back, so the
// decimal mark does not follow the user's settings. The number parsers store a value even when
// they return false, so only the returned bool tells success.
template <typename Int, typename View>
bool ParseInteger(View input, int base, Int* output) {
  const Int kMax = std::numeric_limits<Int>::max();
  const Int kMin = std::numeric_limits<Int>::min();
  bool valid = true;
  size_t i = 0;
  // Leading blanks are skipped but still fail the parse: " 42" stores 42 and returns false.
  while (i < input.size() && IsAsciiWhitespace(input[i])) {
    valid = false;
    ++i;
  }
  bool negative = false;
  if (i < input.size() && (input[i] == '-' || input[i] == '+')) {
    negative = input[i] == '-';
    ++i;
    if (negative && !std::numeric_limits<Int>::is_signed) {
      *output = 0;
      return false;
    }
  }
  // The prefix is looked for after the sign, so "+0x1F" is 31. A bare "0x" leaves no digits and
  // fails.
  if (base == 16 && i + 1 < input.size() && input[i] == '0' &&
      (input[i + 1] == 'x' || input[i + 1] == 'X')) {
    i += 2;
  }
  Int value = 0;
  size_t digits = 0;
  for (; i < input.size(); ++i) {
    int c = input[i];
    int digit;
    if (base == 10 && IsAsciiDigit(c))
      digit = c - '0';
    else if (base == 16 && IsHexDigit(c))
      digit = HexDigitToInt(c);
    else
      break;
    ++digits;
    if (!negative) {
      // Tests before multiplying, so nothing overflows. For a 32-bit int at 214748364, digit 7
      // passes because (2147483647 - 7) / 10 is 214748364, while digit 8 gives 214748363 and
      // clamps.
      if (value > (kMax - digit) / base) {
        *output = kMax;
        return false;
      }
      value = value * base + digit;
    } else {
      // Negative values are built downwards, so the minimum, whose magnitude does not fit the
      // positive range, can still be read.
      if (value < (kMin + digit) / base) {
        *output = kMin;
        return false;
      }
      value = value * base - digit;
    }
  }
  *output = value;
  return valid && digits > 0 && i == input.size();
}

template <typename Uint>
std::string UintToStringT(Uint value) {
  // The largest 64-bit value has 20 digits, so 32 bytes are enough. Digits come out lowest first,
  // hence the filling from the end.
  char buf[32];
  char* p = buf + sizeof(buf);
  // The body runs once even for zero, which gives "0" rather than an empty string.
  do {
    *--p = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value);
  return std::string(p, buf + sizeof(buf));
}

template <typename Int, typename Uint>
std::string IntToStringT(Int value) {
  if (value >= 0)
    return UintToStringT(static_cast<Uint>(value));
  // Negate in the unsigned type so that the minimum value works.
  Uint magnitude = static_cast<Uint>(0) - static_cast<Uint>(value);
  return "-" + UintToStringT(magnitude);
}

}  // namespace

std::string IntToString(int value) {
  return IntToStringT<int, unsigned>(value);
}

string16 IntToString16(int value) {
  std::string s = IntToString(value);
  // Only digits and '-' occur, so widening char by char is valid UTF-16.
  return string16(s.begin(), s.end());
}

std::string UintToString(unsigned value) {
  return UintToStringT(value);
}

std::string Int64ToString(int64_t value) {
  return IntToStringT<int64_t, uint64_t>(value);
}

std::string Uint64ToString(uint64_t value) {
  return UintToStringT(value);
}

std::string SizeTToString(size_t value) {
  return UintToStringT(value);
}

std::string DoubleToString(double value) {
  // NaN never equals itself and infinity prints without an exponent, so neither could go through
  // the steps below.
  if (std::isnan(value))
    return "NaN";
  if (std::isinf(value))
    return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0)
    return std::signbit(value) ? "-0" : "0";

  // The fewest significant digits that read back as the same double, in the
  // "C" locale.
  static locale_t c_locale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
  locale_t old = uselocale(c_locale);
  char buf[48];
  // Precision counts the digits after the first, so 0.1 stops at once with "1e-01". 17 significant
  // digits always read back exactly, so the loop finds a match.
  for (int precision = 0; precision <= 17; ++precision) {
    snprintf(buf, sizeof(buf), "%.*e", precision, value);
    if (strtod(buf, nullptr) == value)
      break;
  }
  uselocale(old);

  // buf is "[-]d[.ddd]e[+-]x": split into digits and decimal exponent.
  std::string text(buf);
  bool negative = text[0] == '-';
  if (negative)
    text.erase(0, 1);
  size_t e = text.find('e');
  std::string digits = text.substr(0, e);
  digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
  while (digits.size() > 1 && digits.back() == '0')
    digits.pop_back();
  // The position of the decimal point relative to the digits: 12.5 prints as "1.25e+01", giving
  // digits "125" and decpt 2.
  int decpt = atoi(text.c_str() + e + 1) + 1;
  int ndigits = static_cast<int>(digits.size());

  std::string result = negative ? "-" : "";
  // With one digit, 100000 (decpt 6) stays plain and 1000000 (decpt 7) becomes "1e+6". At the
  // small end 0.0001 (decpt -3) stays plain and 0.00001 becomes "1e-5".
  if (decpt <= -4 || decpt > ndigits + 5) {
    // Exponential: "1.5e+21", "1e-07" style without padding.
    result += digits[0];
    if (ndigits > 1) {
      result += '.';
      result.append(digits, 1, std::string::npos);
    }
    int exponent = decpt - 1;
    result += exponent < 0 ? "e-" : "e+";
    result += std::to_string(exponent < 0 ? -exponent : exponent);
  } else if (decpt <= 0) {
    // 0.001 has digits "1" and decpt -2, so two zeros go in after the point.
    result += "0.";
    result.append(static_cast<size_t>(-decpt), '0');
    result += digits;
  } else if (decpt >= ndigits) {
    result += digits;
    result.append(static_cast<size_t>(decpt - ndigits), '0');
  } else {
    result.append(digits, 0, static_cast<size_t>(decpt));
    result += '.';
    result.append(digits, static_cast<size_t>(decpt), std::string::npos);
  }
  return result;
}

bool StringToInt(std::string_view input, int* output) {
  return ParseInteger(input, 10, output);
}

bool StringToInt(std::u16string_view input, int* output) {
  return ParseInteger(input, 10, output);
}

bool StringToUint(std::string_view input, unsigned* output) {
  return ParseInteger(input, 10, output);
}

bool StringToInt64(std::string_view input, int64_t* output) {
  return ParseInteger(input, 10, output);
}

bool StringToInt64(std::u16string_view input, int64_t* output) {
  return ParseInteger(input, 10, output);
}

bool StringToUint64(std::string_view input, uint64_t* output) {
  return ParseInteger(input, 10, output);
}

bool StringToSizeT(std::string_view input, size_t* output) {
  return ParseInteger(input, 10, output);
}

bool StringToDouble(const std::string& input, double* output) {
  *output = 0;
  if (input.empty() || IsAsciiWhitespace(input[0]))
    return false;
  // Only [+-]digits[.digits][(e|E)[+-]digits]; strtod alone would also take
  // hex, "inf" and "nan".
  size_t i = 0;
  if (input[i] == '+' || input[i] == '-')
    ++i;
  size_t mantissa_digits = 0;
  while (i < input.size() && IsAsciiDigit(input[i])) {
    ++i;
    ++mantissa_digits;
  }
  if (i < input.size() && input[i] == '.') {
    ++i;
    while (i < input.size() && IsAsciiDigit(input[i])) {
      ++i;
      ++mantissa_digits;
    }
  }
  // Digits on either side of the point will do: "1." and ".5" pass, "." does not.
  if (mantissa_digits == 0)
    return false;
  if (i < input.size() && (input[i] == 'e' || input[i] == 'E')) {
    ++i;
    if (i < input.size() && (input[i] == '+' || input[i] == '-'))
      ++i;
    size_t exponent_digits = 0;
    while (i < input.size() && IsAsciiDigit(input[i])) {
      ++i;
      ++exponent_digits;
    }
    if (exponent_digits == 0)
      return false;
  }
  static locale_t c_locale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
  locale_t old = uselocale(c_locale);
  errno = 0;
  char* end = nullptr;
  *output = strtod(input.c_str(), &end);
  // ERANGE is also set on underflow, so only an infinite result counts as overflow: "1e400" fails,
  // "1e-400" is accepted.
  bool overflow = errno == ERANGE && std::isinf(*output);
  uselocale(old);
  // Both ends must agree. strtod would read "0x10" to its end, but the scan above stopped after
  // the "0".
  return i == input.size() && end == input.c_str() + input.size() && !overflow;
}

std::string HexEncode(const void* bytes, size_t size) {
  static const char kHexChars[] = "0123456789ABCDEF";
  const unsigned char* p = static_cast<const unsigned char*>(bytes);
  std::string ret(size * 2, '\0');
  for (size_t i = 0; i < size; ++i) {
    ret[i * 2] = kHexChars[p[i] >> 4];
    ret[i * 2 + 1] = kHexChars[p[i] & 0xf];
  }
  return ret;
}

bool HexStringToInt(std::string_view input, int* output) {
  uint32_t value = 0;
  // Parsed as unsigned so that all 32 bits can be used. Nine or more significant digits clamp to
  // 0xFFFFFFFF, which is stored as -1 with a false result.
  bool ok = HexStringToUInt(input, &value);
  *output = static_cast<int>(value);
  return ok;
}

bool HexStringToUInt(std::string_view input, uint32_t* output) {
  if (!input.empty() && input[0] == '-') {
    *output = 0;
    return false;
  }
  return ParseInteger(input, 16, output);
}

bool HexStringToInt64(std::string_view input, int64_t* output) {
  uint64_t value = 0;
  bool ok =
      !input.empty() && input[0] != '-' && ParseInteger(input, 16, &value);
  *output = static_cast<int64_t>(value);
  return ok;
}

bool HexStringToBytes(std::string_view input, std::vector<uint8_t>* output) {
  if (input.size() % 2 != 0)
    return false;
  for (size_t i = 0; i < input.size(); i += 2) {
    // Checked first because HexDigitToInt gives 0 for a non-digit. Bytes decoded before a bad pair
    // stay in the output: "12zz" appends 0x12 and returns false.
    if (!IsHexDigit(input[i]) || !IsHexDigit(input[i + 1]))
      return false;
    output->push_back(static_cast<uint8_t>(HexDigitToInt(input[i]) * 16 +
                                           HexDigitToInt(input[i + 1])));
  }
  return true;
}

}  // namespace base
