// The resource pack reader on any bytes: a pack that loads must answer
// every id without reading outside its data.

#include <stddef.h>
#include <stdint.h>

#include <string>

#include "base/logging.h"
#include "base/strings/string_piece.h"
#include "ui/base/resource/data_pack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ui::DataPack pack(ui::SCALE_FACTOR_100P);
  if (!pack.LoadFromBuffer(
          std::string(reinterpret_cast<const char*>(data), size))) {
    return 0;
  }
  size_t found = 0;
  for (uint32_t id = 0; id <= 0xFFFF; ++id) {
    base::StringPiece piece;
    const bool has = pack.HasResource(static_cast<uint16_t>(id));
    CHECK_EQ(has, pack.GetStringPiece(static_cast<uint16_t>(id), &piece));
    if (!has)
      continue;
    ++found;
    // Touch every byte, so that ASan sees a read outside the buffer.
    volatile unsigned char sum = 0;
    for (char c : piece)
      sum += static_cast<unsigned char>(c);
  }
  CHECK_LE(found, pack.resource_count());
  return 0;
}
