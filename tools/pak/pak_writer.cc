// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

// Build-time tool: writes a resource pack from a list file.
//   pak_writer <list file> <output pack>
// Each list line is "<id> <path relative to the list file>"; '#' starts a
// comment line. Duplicate ids are refused.

#include <cstdio>
#include <string>

#include "ui/base/resource/data_pack_writer.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <list file> <output pack>\n", argv[0]);
    return 2;
  }
  std::string error;
  if (!ui::BuildDataPackFromList(argv[1], argv[2], &error)) {
    std::fprintf(stderr, "pak_writer: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
