// Copyright (c) The qv authors.

#include "base/rand_util.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <limits>

#include "base/logging.h"

namespace base {

void RandBytes(void* output, size_t output_length) {
  char* out = static_cast<char*>(output);
  while (output_length > 0) {
    ssize_t n = getrandom(out, output_length, 0);
    if (n < 0 && errno == EINTR)
      continue;
    // Without randomness, identifiers would repeat: never go on silently.
    CHECK_GT(n, 0) << "getrandom failed";
    out += n;
    output_length -= static_cast<size_t>(n);
  }
}

uint64_t RandUint64() {
  uint64_t number;
  RandBytes(&number, sizeof(number));
  return number;
}

uint64_t RandGenerator(uint64_t range) {
  CHECK_GT(range, 0u);
  // Reject the top values that would bias the modulo.
  uint64_t max_acceptable_value =
      (std::numeric_limits<uint64_t>::max() / range) * range - 1;
  uint64_t value;
  do {
    value = RandUint64();
  } while (value > max_acceptable_value);
  return value % range;
}

int RandInt(int min, int max) {
  CHECK_LE(min, max);
  uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(max) -
                                         static_cast<int64_t>(min)) +
                   1;
  return static_cast<int>(static_cast<int64_t>(min) +
                          static_cast<int64_t>(RandGenerator(range)));
}

double RandDouble() {
  // 53 random bits fill a double's mantissa exactly.
  return static_cast<double>(RandUint64() >> 11) * (1.0 / (1ULL << 53));
}

std::string RandBytesAsString(size_t length) {
  std::string result(length, '\0');
  if (length)
    RandBytes(&result[0], length);
  return result;
}

}  // namespace base
