// Copyright (c) The qv authors.
// Random (version 4) GUIDs.

#ifndef BASE_GUID_H_
#define BASE_GUID_H_

#include <string>

namespace base {

// "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" in lower case.
std::string GenerateGUID();

// True for 8-4-4-4-12 hex digits (either case).
bool IsValidGUID(const std::string& guid);

}  // namespace base

#endif  // BASE_GUID_H_
