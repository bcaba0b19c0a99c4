// Copyright (c) The qv authors.
// Random numbers from the kernel's generator (getrandom), suitable for
// identifiers and tokens.

#ifndef BASE_RAND_UTIL_H_
#define BASE_RAND_UTIL_H_

#include <stddef.h>
#include <stdint.h>

#include <string>

namespace base {

uint64_t RandUint64();
// Uniform in [min, max] (inclusive); requires min <= max.
int RandInt(int min, int max);
// Uniform in [0, range); requires range > 0.
uint64_t RandGenerator(uint64_t range);
// Uniform in [0, 1).
double RandDouble();
void RandBytes(void* output, size_t output_length);
std::string RandBytesAsString(size_t length);

}  // namespace base

#endif  // BASE_RAND_UTIL_H_
