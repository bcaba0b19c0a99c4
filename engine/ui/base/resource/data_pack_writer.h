// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#ifndef UI_BASE_RESOURCE_DATA_PACK_WRITER_H_
#define UI_BASE_RESOURCE_DATA_PACK_WRITER_H_

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Writes resource packs. Deliberately free of base/ so that the build-time
// pack tool can compile it on its own, before the engine libraries exist.
namespace ui {

// Text encoding byte stored in a pack header.
enum class PackTextEncoding : uint8_t {
  kBinary = 0,
  kUtf8 = 1,
  kUtf16 = 2,
};

// Serialises |resources| into the version 4 pack layout. Fails (with
// |error| set) only when the result cannot be addressed by 32-bit offsets.
bool SerializeDataPack(const std::map<uint16_t, std::string>& resources,
                       PackTextEncoding encoding,
                       std::string* out,
                       std::string* error);

// Serialises and writes a pack to |path|, replacing it atomically through a
// temporary file beside it.
bool WriteDataPack(const std::string& path,
                   const std::map<uint16_t, std::string>& resources,
                   PackTextEncoding encoding,
                   std::string* error);

// One line of a resource list file: "<id> <path>".
struct ResourceListEntry {
  uint16_t id = 0;
  std::string path;  // Resolved against the list file's folder.
  int line = 0;
};

// Parses a resource list. Blank lines and lines starting with '#' are
// skipped; ids are decimal 0..65535 and must be unique; relative paths are
// taken against the folder of |list_path|.
bool ParseResourceList(const std::string& list_text,
                       const std::string& list_path,
                       std::vector<ResourceListEntry>* entries,
                       std::string* error);

// Reads the list at |list_path| and every file it names, then writes the
// pack to |output_path| (UTF-8 encoding).
bool BuildDataPackFromList(const std::string& list_path,
                           const std::string& output_path,
                           std::string* error);

}  // namespace ui

#endif  // UI_BASE_RESOURCE_DATA_PACK_WRITER_H_
