// Copyright (c) The qv authors.
// Shared memory sections renderers made valid in the browser
// (DuplicateSection): each has an id that only its renderer's messages may
// name, and is taken once.

#ifndef PRINTING_PRINTED_SECTIONS_H_
#define PRINTING_PRINTED_SECTIONS_H_

#include "base/memory/shared_memory.h"

namespace printing {

class PrintedSections {
 public:
  // The section's id (> 0), or -1 when |handle| is no shared memory. A
  // renderer keeps at most a few; the oldest goes.
  static int Register(int render_process_id,
                      const base::SharedMemoryHandle& handle);
  // Removes and returns the section; invalid for an id this renderer was
  // not given.
  static base::SharedMemoryHandle Take(int render_process_id, int id);
  static void RemoveProcess(int render_process_id);
  static size_t CountForTesting(int render_process_id);
};

}  // namespace printing

#endif  // PRINTING_PRINTED_SECTIONS_H_
