// Copyright (c) The qv authors.

#include "base/process/process_handle.h"

#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <string>

namespace base {

ProcessId GetCurrentProcId() {
  return getpid();
}

ProcessHandle GetCurrentProcessHandle() {
  return GetCurrentProcId();
}

ProcessId GetProcId(ProcessHandle process) {
  return process;
}

ProcessId GetParentProcessId(ProcessHandle process) {
  if (process == getpid())
    return getppid();
  std::string path = "/proc/" + std::to_string(process) + "/stat";
  FILE* file = fopen(path.c_str(), "r");
  if (!file)
    return -1;
  char buf[1024];
  size_t n = fread(buf, 1, sizeof(buf) - 1, file);
  fclose(file);
  buf[n] = '\0';
  // "pid (comm) state ppid ...": comm may hold blanks and parentheses, so
  // parse after the last ')'.
  const char* close_paren = strrchr(buf, ')');
  int ppid = -1;
  if (!close_paren || sscanf(close_paren + 1, " %*c %d", &ppid) != 1)
    return -1;
  return ppid;
}

}  // namespace base
