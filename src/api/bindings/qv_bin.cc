// Copyright (c) The qv authors.

#include "src/api/bindings/qv_bin.h"

#include "v8.h"

namespace qvapi {

const char kQvBinMagic[4] = {'Q', 'V', 'B', '1'};

bool ParseQvBin(const std::string& contents, QvBinView* view) {
  if (contents.size() <= kQvBinHeaderSize ||
      static_cast<int64_t>(contents.size()) > kMaxQvBinFileSize ||
      contents.compare(0, sizeof(kQvBinMagic), kQvBinMagic,
                       sizeof(kQvBinMagic)) != 0) {
    return false;
  }
  uint32_t length = 0;
  for (int i = 0; i < 4; ++i)
    length |= static_cast<uint32_t>(static_cast<uint8_t>(contents[4 + i]))
              << (8 * i);
  if (length == 0 || length > static_cast<uint32_t>(v8::String::kMaxLength))
    return false;
  view->source_length = length;
  view->cache = contents.data() + kQvBinHeaderSize;
  view->cache_length = static_cast<int>(contents.size() - kQvBinHeaderSize);
  return true;
}

std::string MakeQvBin(uint32_t source_length, const std::string& cache) {
  std::string file(kQvBinMagic, sizeof(kQvBinMagic));
  for (int i = 0; i < 4; ++i)
    file.push_back(static_cast<char>((source_length >> (8 * i)) & 0xFF));
  return file + cache;
}

}  // namespace qvapi
