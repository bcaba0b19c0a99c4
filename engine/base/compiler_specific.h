// Copyright (c) The qv authors.
// Compiler annotations, spelled for GCC and Clang.

#ifndef BASE_COMPILER_SPECIFIC_H_
#define BASE_COMPILER_SPECIFIC_H_

// Windows-compiler warning controls: nothing to do here.
#define MSVC_SUPPRESS_WARNING(n)
#define MSVC_PUSH_DISABLE_WARNING(n)
#define MSVC_PUSH_WARNING_LEVEL(n)
#define MSVC_POP_WARNING()
#define MSVC_DISABLE_OPTIMIZE()
#define MSVC_ENABLE_OPTIMIZE()
#define ALLOW_THIS_IN_INITIALIZER_LIST(code) code

#define ALLOW_UNUSED_TYPE __attribute__((unused))
#define ALLOW_UNUSED_LOCAL(x) (void)(x)
#define WARN_UNUSED_RESULT __attribute__((warn_unused_result))
#define NOINLINE __attribute__((noinline))
#define ALWAYS_INLINE inline __attribute__((always_inline))
#define ALIGNAS(byte_alignment) __attribute__((aligned(byte_alignment)))
#define PRINTF_FORMAT(format_param, dots_param) \
  __attribute__((format(printf, format_param, dots_param)))
#define WPRINTF_FORMAT(format_param, dots_param)
#define STATIC_CONST_MEMBER_DEFINITION __attribute__((weak))
#define LIKELY(x) __builtin_expect(!!(x), 1)
#define UNLIKELY(x) __builtin_expect(!!(x), 0)

#define OVERRIDE override
#define FINAL final

#endif  // BASE_COMPILER_SPECIFIC_H_
