// Copyright (c) The qv authors.

#include "base/sys_info.h"

#include <stdio.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace base {

// static
int SysInfo::NumberOfProcessors() {
  // Counts the processors online now; an error (-1) or a zero becomes 1, so the answer is at least
  // one.
  long n = sysconf(_SC_NPROCESSORS_ONLN);
  return n > 0 ? static_cast<int>(n) : 1;
}

// static
int64_t SysInfo::AmountOfPhysicalMemory() {
  long pages = sysconf(_SC_PHYS_PAGES);
  long page_size = sysconf(_SC_PAGESIZE);
  if (pages < 0 || page_size < 0)
    return 0;
  // Widened before multiplying, so a 32-bit long cannot overflow: 2097152 pages of 4096 bytes give
  // 8589934592.
  return static_cast<int64_t>(pages) * page_size;
}

// static
std::string SysInfo::OperatingSystemName() {
  struct utsname info;
  if (uname(&info) < 0)
    return std::string();
  return info.sysname;
}

// static
std::string SysInfo::OperatingSystemVersion() {
  struct utsname info;
  if (uname(&info) < 0)
    return std::string();
  return info.release;
}

// static
void SysInfo::OperatingSystemVersionNumbers(int32_t* major_version,
                                            int32_t* minor_version,
                                            int32_t* bugfix_version) {
  // Numbers that sscanf does not reach keep their 0: a release of "6.1-rc2" gives 6, 1, 0, and a
  // failed uname gives three zeros.
  int major = 0, minor = 0, bugfix = 0;
  struct utsname info;
  if (uname(&info) == 0)
    sscanf(info.release, "%d.%d.%d", &major, &minor, &bugfix);
  *major_version = major;
  *minor_version = minor;
  *bugfix_version = bugfix;
}

// static
std::string SysInfo::OperatingSystemArchitecture() {
  struct utsname info;
  if (uname(&info) < 0)
    return std::string();
  std::string arch(info.machine);
  // Several machine names for one architecture are folded together, so "i686" comes back as "x86";
  // others, such as "aarch64", pass unchanged.
  if (arch == "i386" || arch == "i486" || arch == "i586" || arch == "i686")
    arch = "x86";
  else if (arch == "amd64")
    arch = "x86_64";
  return arch;
}

// static
std::string SysInfo::HostName() {
  char name[256];
  if (gethostname(name, sizeof(name)) != 0)
    return std::string();
  // POSIX leaves it open whether a truncated name is terminated, so the last byte is set to zero.
  name[sizeof(name) - 1] = '\0';
  return name;
}

}  // namespace base
