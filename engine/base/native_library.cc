// Copyright (c) The qv authors.

#include "base/native_library.h"

#include <dlfcn.h>

namespace base {

NativeLibrary LoadNativeLibrary(const FilePath& library_path,
                                NativeLibraryLoadError* error) {
  if (library_path.empty()) {
    if (error)
      error->message = "Empty library path.";
    return nullptr;
  }
  // Lazy binding resolves functions at their first call, so an undefined function need not make
  // the load fail here.
  void* dl = dlopen(library_path.value().c_str(), RTLD_LAZY);
  if (!dl && error) {
    // dlerror() clears the message it returns, so it is read once and kept.
    const char* message = dlerror();
    error->message = message ? message : "Unknown error.";
  }
  return dl;
}

// Pointers obtained from the library must not be used once it is unloaded.
void UnloadNativeLibrary(NativeLibrary library) {
  if (library)
    dlclose(library);
}

void* GetFunctionPointerFromNativeLibrary(NativeLibrary library,
                                          const char* name) {
  if (!library || !name)
    return nullptr;
  return dlsym(library, name);
}

std::string GetNativeLibraryName(const std::string& name) {
  return "lib" + name + ".so";
}

}  // namespace base
