// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#include "ui/base/resource/data_pack_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <set>
#include <sstream>

#include "ui/base/resource/data_pack_format.h"

namespace ui {

namespace {

// Writes the low byte first, matching ReadU16: 0x1234 becomes 34 12.
void AppendU16(std::string* out, uint16_t v) {
  out->push_back(static_cast<char>(v & 0xff));
  out->push_back(static_cast<char>(v >> 8));
}

void AppendU32(std::string* out, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8)
    out->push_back(static_cast<char>((v >> shift) & 0xff));
}

// Reads a regular file whole; refuses folders, devices and FIFOs.
bool ReadWholeFile(const std::string& path, std::string* out) {
  // O_NONBLOCK lets open() return at once on a FIFO, so that the type check below can refuse it.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    return false;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return false;
  }
  out->clear();
  char buffer[65536];
  // Reads until end of file and does not depend on st_size, so a file that grows during the read
  // is still followed to its end. A failed read can leave partial content in |out|.
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof(buffer));
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0) {
      close(fd);
      return false;
    }
    if (n == 0)
      break;
    out->append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return true;
}

// Gives "res" for "res/list.txt", "." for "list.txt" and "/" for "/list.txt", so the caller can
// always append a slash and a relative path.
std::string DirName(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos)
    return ".";
  if (slash == 0)
    return "/";
  return path.substr(0, slash);
}

// Carriage returns count as blanks, so lists with CRLF line ends parse the same way. Text made
// only of blanks gives an empty string.
std::string Trim(const std::string& s) {
  const char* kBlanks = " \t\r\n";
  size_t begin = s.find_first_not_of(kBlanks);
  if (begin == std::string::npos)
    return std::string();
  size_t end = s.find_last_not_of(kBlanks);
  return s.substr(begin, end - begin + 1);
}

}  // namespace

// Computes the layout first, then writes header, table and data in one pass. Resources of 2 and 3
// bytes give a table ending at 9 + 3 * 6 = 27, offsets 27 and 29, and a sentinel offset of 32,
// which is also the file size.
bool SerializeDataPack(const std::map<uint16_t, std::string>& resources,
                       PackTextEncoding encoding,
                       std::string* out,
                       std::string* error) {
  using namespace data_pack_format;
  const uint64_t table_end =
      kHeaderLength + (resources.size() + 1) * kEntryLength;
  uint64_t total = table_end;
  for (const auto& resource : resources)
    total += resource.second.size();
  // Summed in 64 bits and checked before |out| is touched. Once this passes, the count and every
  // offset below fit in 32 bits.
  if (total > std::numeric_limits<uint32_t>::max()) {
    *error = "pack would exceed 4 GiB";
    return false;
  }

  out->clear();
  out->reserve(static_cast<size_t>(total));
  AppendU32(out, kFileFormatVersion);
  AppendU32(out, static_cast<uint32_t>(resources.size()));
  out->push_back(static_cast<char>(encoding));

  // std::map iterates in id order, which is what the reader's binary
  // search needs.
  uint32_t offset = static_cast<uint32_t>(table_end);
  for (const auto& resource : resources) {
    AppendU16(out, resource.first);
    AppendU32(out, offset);
    offset += static_cast<uint32_t>(resource.second.size());
  }
  // The sentinel closes the last resource; the reader takes each size from the following entry's
  // offset.
  AppendU16(out, 0);
  AppendU32(out, offset);

  // Must use the same order as the table loop, since the offsets were assigned in that order.
  for (const auto& resource : resources)
    out->append(resource.second);
  return true;
}

bool WriteDataPack(const std::string& path,
                   const std::map<uint16_t, std::string>& resources,
                   PackTextEncoding encoding,
                   std::string* error) {
  std::string data;
  if (!SerializeDataPack(resources, encoding, &data, error))
    return false;

  // Being in the same folder keeps the temporary file on the same file system, which rename()
  // needs. Until the rename succeeds, an existing pack at |path| is untouched.
  const std::string temp_path = path + ".tmp";
  FILE* file = std::fopen(temp_path.c_str(), "wb");
  if (!file) {
    *error = "cannot create " + temp_path + ": " + std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(data.data(), 1, data.size(), file) == data.size();
  // fclose comes first in the expression so that it runs even after a failed write. It also
  // flushes buffered data, so a full disk may only show up here.
  ok = (std::fclose(file) == 0) && ok;
  if (!ok) {
    *error = "cannot write " + temp_path + ": " + std::strerror(errno);
    std::remove(temp_path.c_str());
    return false;
  }
  if (std::rename(temp_path.c_str(), path.c_str()) != 0) {
    *error = "cannot rename " + temp_path + " to " + path + ": " +
             std::strerror(errno);
    // Removed after the message is built, because remove() can overwrite errno.
    std::remove(temp_path.c_str());
    return false;
  }
  return true;
}

// Stops at the first bad line and reports it as "<list>:<line>". |entries| then still holds the
// lines parsed before it, so use it only on success.
bool ParseResourceList(const std::string& list_text,
                       const std::string& list_path,
                       std::vector<ResourceListEntry>* entries,
                       std::string* error) {
  entries->clear();
  const std::string base_dir = DirName(list_path);
  std::set<uint16_t> seen;
  std::istringstream lines(list_text);
  std::string raw_line;
  int line_number = 0;
  while (std::getline(lines, raw_line)) {
    ++line_number;
    const std::string line = Trim(raw_line);
    if (line.empty() || line[0] == '#')
      continue;
    const std::string where = list_path + ":" + std::to_string(line_number);

    size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9')
      ++digits;
    // At most five digits reach stoul, so it cannot overflow or throw. Reaching the end of the
    // line means an id without a path.
    if (digits == 0 || digits > 5 || digits == line.size() ||
        (line[digits] != ' ' && line[digits] != '\t')) {
      *error = where + ": expected \"<id> <path>\"";
      return false;
    }
    const unsigned long id = std::stoul(line.substr(0, digits));
    // Five digits allow values up to 99999, so the 16-bit limit needs its own test.
    if (id > std::numeric_limits<uint16_t>::max()) {
      *error = where + ": id " + std::to_string(id) + " is above 65535";
      return false;
    }
    // Never empty: the line was trimmed, so something other than a blank follows the separator.
    // That is what makes reading path[0] below valid.
    const std::string path = Trim(line.substr(digits));
    if (!seen.insert(static_cast<uint16_t>(id)).second) {
      *error = where + ": duplicate id " + std::to_string(id);
      return false;
    }

    ResourceListEntry entry;
    entry.id = static_cast<uint16_t>(id);
    // In "res/list.txt", the line "7 a.png" gives "res/a.png", while "/x/a.png" is kept as
    // written.
    entry.path = path[0] == '/' ? path : base_dir + "/" + path;
    entry.line = line_number;
    entries->push_back(entry);
  }
  return true;
}

// Reads every input before writing anything, so one unreadable file fails the build and leaves an
// existing output pack as it was.
bool BuildDataPackFromList(const std::string& list_path,
                           const std::string& output_path,
                           std::string* error) {
  std::string list_text;
  if (!ReadWholeFile(list_path, &list_text)) {
    *error = "cannot read " + list_path;
    return false;
  }
  std::vector<ResourceListEntry> entries;
  if (!ParseResourceList(list_text, list_path, &entries, error))
    return false;

  std::map<uint16_t, std::string> resources;
  for (const ResourceListEntry& entry : entries) {
    std::string data;
    if (!ReadWholeFile(entry.path, &data)) {
      *error = list_path + ":" + std::to_string(entry.line) + ": cannot read " +
               entry.path;
      return false;
    }
    // The parser has refused duplicate ids, so nothing is overwritten here. The map also sorts the
    // ids, whatever order the list uses.
    resources[entry.id] = std::move(data);
  }
  return WriteDataPack(output_path, resources, PackTextEncoding::kUtf8, error);
}

}  // namespace ui
