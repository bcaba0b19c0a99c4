// Copyright (c) The qv authors.
// Loading shared libraries at run time.

#ifndef BASE_NATIVE_LIBRARY_H_
#define BASE_NATIVE_LIBRARY_H_

#include <string>

#include "base/files/file_path.h"

namespace base {

typedef void* NativeLibrary;

struct NativeLibraryLoadError {
  // The loader's message.
  std::string message;
  std::string ToString() const { return message; }
};

// Null on failure, with the reason in |*error| when non-null.
NativeLibrary LoadNativeLibrary(const FilePath& library_path,
                                NativeLibraryLoadError* error);
void UnloadNativeLibrary(NativeLibrary library);
// Null when |library| is null or lacks |name|.
void* GetFunctionPointerFromNativeLibrary(NativeLibrary library,
                                          const char* name);
// "lib<name>.so".
std::string GetNativeLibraryName(const std::string& name);

}  // namespace base

#endif  // BASE_NATIVE_LIBRARY_H_
