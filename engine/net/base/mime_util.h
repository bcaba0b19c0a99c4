// Copyright (c) The qv authors.
// MIME types from file extensions, from a built-in table (the system's
// shared MIME database is not consulted, so answers are the same on every
// machine).

#ifndef NET_BASE_MIME_UTIL_H_
#define NET_BASE_MIME_UTIL_H_

#include <string>
#include <vector>

#include "base/files/file_path.h"

namespace net {

// |ext| without the dot, any case. False (and |mime_type| untouched) for an
// extension not in the table.
bool GetMimeTypeFromExtension(const base::FilePath::StringType& ext,
                              std::string* mime_type);
// Uses the path's final extension.
bool GetMimeTypeFromFile(const base::FilePath& file_path,
                         std::string* mime_type);

// The usual extension (without the dot) of a lower-case |mime_type|; false
// for a type the table does not know.
bool GetPreferredExtensionForMimeType(const std::string& mime_type,
                                      base::FilePath::StringType* extension);

// Every extension (without the dot) of a lower-case |mime_type| in table
// order, appended to |extensions|; "image/*" and the like take the whole
// top-level type.
void GetExtensionsForMimeType(
    const std::string& mime_type,
    std::vector<base::FilePath::StringType>* extensions);

}  // namespace net

#endif  // NET_BASE_MIME_UTIL_H_
