// Copyright (c) The qv authors.
// The compiled-script file that Window.evalQVBin() runs: a V8 code cache
// with the length of the source it was made from, so that the source
// itself need not ship. Layout (see docs/api.md, "Window"):
//   bytes 0-3  "QVB1"
//   bytes 4-7  source length in UTF-16 code units, little-endian uint32
//   bytes 8-   the code cache V8 made for that source
//              (vm.Script#createCachedData() in a page, same qv build)

#ifndef SRC_API_BINDINGS_QV_BIN_H_
#define SRC_API_BINDINGS_QV_BIN_H_

#include <stddef.h>
#include <stdint.h>

#include <string>

namespace qvapi {

// Files longer than this are not read at all.
constexpr int64_t kMaxQvBinFileSize = 0x7FFFFFFE;

extern const char kQvBinMagic[4];
constexpr size_t kQvBinHeaderSize = 8;

struct QvBinView {
  uint32_t source_length = 0;
  const char* cache = nullptr;  // Points into the parsed text.
  int cache_length = 0;
};

// False unless |contents| has the magic, a source length V8 can hold and a
// non-empty cache.
bool ParseQvBin(const std::string& contents, QvBinView* view);

// The file for |source_length| and |cache| (tests and tools).
std::string MakeQvBin(uint32_t source_length, const std::string& cache);

}  // namespace qvapi

#endif  // SRC_API_BINDINGS_QV_BIN_H_
