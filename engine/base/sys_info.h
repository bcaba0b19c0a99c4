// Copyright (c) The qv authors.
// Facts about the machine and the operating system.

#ifndef BASE_SYS_INFO_H_
#define BASE_SYS_INFO_H_

#include <stdint.h>

#include <string>

namespace base {

class SysInfo {
 public:
  static int NumberOfProcessors();
  static int64_t AmountOfPhysicalMemory();
  // "Linux".
  static std::string OperatingSystemName();
  // The kernel release, "6.1.0-13-amd64".
  static std::string OperatingSystemVersion();
  // Major, minor and bugfix numbers of the kernel release (0 when absent).
  static void OperatingSystemVersionNumbers(int32_t* major_version,
                                            int32_t* minor_version,
                                            int32_t* bugfix_version);
  // "x86_64", "i686", ...
  static std::string OperatingSystemArchitecture();
  static std::string HostName();
};

}  // namespace base

#endif  // BASE_SYS_INFO_H_
