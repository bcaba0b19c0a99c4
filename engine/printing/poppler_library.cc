// Copyright (c) The qv authors.

#include "printing/poppler_library.h"

#include <dlfcn.h>

#include <mutex>

namespace printing {

// Opens poppler's GLib library at run time and hands out a table of its functions.
// GetPopplerLibrary makes one attempt per process and caches the outcome, be it the table or the
// error text; OpenPopplerLibrary does the attempt, filling the table one slot at a time through
// Bind. A table is returned complete or not at all, so a caller checks one pointer.
const char kPopplerLibraryName[] = "libpoppler-glib.so.8";

namespace {

// T comes from the slot's declaration. dlsym matches the name only, so a wrong signature in
// PopplerLibrary goes unnoticed here.
template <typename T>
bool Bind(void* library, const char* name, T* slot, std::string* error) {
  *slot = reinterpret_cast<T>(dlsym(library, name));
  if (!*slot)
    *error = std::string("the PDF library has no ") + name;
  return *slot != nullptr;
}

}  // namespace

const PopplerLibrary* OpenPopplerLibrary(const char* file_name,
                                         std::string* error) {
  // RTLD_NOW makes unresolved symbols fail here, with a message, instead of at a later call.
  void* library = dlopen(file_name, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    // Read once into a variable, because dlerror() clears the message it returns.
    const char* reason = dlerror();
    *error = std::string("the PDF library cannot be opened: ") +
             (reason ? reason : file_name);
    return nullptr;
  }
  auto* found = new PopplerLibrary();
  // GLib's functions come from poppler's own dependencies.
  const bool ok =
      Bind(library, "g_bytes_new", &found->bytes_new, error) &&
      Bind(library, "g_bytes_unref", &found->bytes_unref, error) &&
      Bind(library, "g_error_free", &found->error_free, error) &&
      Bind(library, "g_object_unref", &found->object_unref, error) &&
      Bind(library, "poppler_document_new_from_bytes",
           &found->document_new_from_bytes, error) &&
      Bind(library, "poppler_document_get_n_pages",
           &found->document_get_n_pages, error) &&
      Bind(library, "poppler_document_get_page", &found->document_get_page,
           error) &&
      Bind(library, "poppler_page_render_for_printing",
           &found->page_render_for_printing, error);
  // The chain stops at the first missing name, which is the one |error| reports.
  if (!ok) {
    delete found;
    dlclose(library);
    return nullptr;
  }
  return found;  // Kept, with the library, for the life of the process.
}

const PopplerLibrary* GetPopplerLibrary(std::string* error) {
  static const PopplerLibrary* library = nullptr;
  static std::string* open_error = nullptr;
  static std::once_flag once;
  // Concurrent first callers wait here, so the statics are fully set before anyone reads them.
  std::call_once(once, [] {
    std::string reason;
    library = OpenPopplerLibrary(kPopplerLibraryName, &reason);
    if (!library)
      open_error = new std::string(reason);
  });
  if (!library)
    *error = *open_error;
  return library;
}

}  // namespace printing
