// Copyright (c) The qv authors.
// poppler (its GLib interface) is opened when a print job first draws a page
// rather than linked: it brings two dozen libraries (GLib, GIO, NSS, TIFF,
// colour management...) that every process would otherwise map and relocate
// at start, although only the browser's printer spooler calls it.

#ifndef PRINTING_POPPLER_LIBRARY_H_
#define PRINTING_POPPLER_LIBRARY_H_

#include <cairo.h>
#include <poppler.h>

#include <string>

namespace printing {

// The entry points the spooler uses. They keep names of their own rather
// than the libraries' (as libcurl's stand-ins do): a binary that also links
// GLib, such as the unit tests, would otherwise have its GLib calls land here.
struct PopplerLibrary {
  GBytes* (*bytes_new)(gconstpointer data, gsize size) = nullptr;
  void (*bytes_unref)(GBytes* bytes) = nullptr;
  void (*error_free)(GError* error) = nullptr;
  void (*object_unref)(gpointer object) = nullptr;
  PopplerDocument* (*document_new_from_bytes)(GBytes* bytes,
                                              const char* password,
                                              GError** error) = nullptr;
  int (*document_get_n_pages)(PopplerDocument* document) = nullptr;
  PopplerPage* (*document_get_page)(PopplerDocument* document,
                                    int index) = nullptr;
  void (*page_render_for_printing)(PopplerPage* page, cairo_t* cr) = nullptr;
};

extern const char kPopplerLibraryName[];

// Opens |file_name| and binds every entry point; null with |error| when the
// library is missing or lacks one of them.
const PopplerLibrary* OpenPopplerLibrary(const char* file_name,
                                         std::string* error);

// kPopplerLibraryName, opened on the first call and kept for the life of the
// process (a failure too: |error| repeats it). Any thread.
const PopplerLibrary* GetPopplerLibrary(std::string* error);

}  // namespace printing

#endif  // PRINTING_POPPLER_LIBRARY_H_
