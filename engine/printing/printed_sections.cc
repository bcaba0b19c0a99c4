// Copyright (c) The qv authors.

#include "printing/printed_sections.h"

#include <sys/stat.h>

#include <map>
#include <mutex>
#include <utility>

namespace printing {

namespace {

// Keeps the shared memory sections that renderers register in one process-wide table, keyed by
// render process id and section id. Register adds an entry and hands back its id, Take removes it
// under the same pair, so a second Take finds nothing, and RemoveProcess drops what a process left
// behind. One mutex guards both the table and the id counter.
constexpr size_t kMaxSectionsPerRenderer = 8;

struct Sections {
  std::mutex lock;
  int next_id = 1;
  // (render process id, section id) in the order they came.
  std::map<std::pair<int, int>, base::SharedMemoryHandle> map;
};

Sections& Get() {
  // Allocated once and not destroyed, so a call during shutdown still finds the table and its
  // lock.
  static Sections* sections = new Sections();
  return *sections;
}

}  // namespace

// static
int PrintedSections::Register(int render_process_id,
                              const base::SharedMemoryHandle& handle) {
  // Only a descriptor of a regular file passes; a pipe or a socket gets -1 and no entry.
  struct stat st;
  if (!handle.is_valid() || fstat(handle.get(), &st) != 0 ||
      !S_ISREG(st.st_mode)) {
    return -1;
  }
  Sections& sections = Get();
  std::lock_guard<std::mutex> lock(sections.lock);
  size_t count = 0;
  auto oldest = sections.map.end();
  for (auto it = sections.map.begin(); it != sections.map.end(); ++it) {
    if (it->first.first != render_process_id)
      continue;
    // Keys sort by process, then by id, so the first match is this renderer's lowest id.
    if (oldest == sections.map.end())
      oldest = it;
    ++count;
  }
  // With ids 1 to 8 held, 1 goes before 9 enters, so the count stays at 8.
  if (count >= kMaxSectionsPerRenderer)
    sections.map.erase(oldest);
  const int id = sections.next_id++;
  if (sections.next_id <= 0)
    sections.next_id = 1;
  sections.map[{render_process_id, id}] = handle;
  return id;
}

// static
base::SharedMemoryHandle PrintedSections::Take(int render_process_id, int id) {
  Sections& sections = Get();
  std::lock_guard<std::mutex> lock(sections.lock);
  auto it = sections.map.find({render_process_id, id});
  if (it == sections.map.end())
    return base::SharedMemoryHandle();
  base::SharedMemoryHandle handle = it->second;
  sections.map.erase(it);
  return handle;
}

// static
void PrintedSections::RemoveProcess(int render_process_id) {
  Sections& sections = Get();
  std::lock_guard<std::mutex> lock(sections.lock);
  for (auto it = sections.map.begin(); it != sections.map.end();) {
    if (it->first.first == render_process_id)
      it = sections.map.erase(it);
    else
      ++it;
  }
}

// static
size_t PrintedSections::CountForTesting(int render_process_id) {
  Sections& sections = Get();
  std::lock_guard<std::mutex> lock(sections.lock);
  size_t count = 0;
  for (const auto& entry : sections.map)
    count += entry.first.first == render_process_id;
  return count;
}

}  // namespace printing
