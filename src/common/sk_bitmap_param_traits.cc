#include "src/common/sk_bitmap_param_traits.h"

#include <string.h>

#include "base/pickle.h"

namespace IPC {

void ParamTraits<SkBitmap>::Write(Message* m, const param_type& p) {
  if (p.drawsNothing()) {
    m->WriteInt(0);
    m->WriteInt(0);
    m->WriteData(nullptr, 0);
    m->WriteBool(true);
    return;
  }
  m->WriteInt(p.width());
  m->WriteInt(p.height());
  m->WriteData(static_cast<const char*>(p.getPixels()),
               static_cast<int>(p.computeByteSize()));
  m->WriteBool(p.isOpaque());
}

bool ParamTraits<SkBitmap>::Read(const Message* m,
                                 base::PickleIterator* iter,
                                 param_type* r) {
  int width = 0;
  int height = 0;
  const char* data = nullptr;
  int length = 0;
  bool opaque = true;
  if (!iter->ReadInt(&width) || !iter->ReadInt(&height) ||
      !iter->ReadData(&data, &length) || !iter->ReadBool(&opaque)) {
    return false;
  }
  if (width < 0 || height < 0 || width > SkBitmap::kMaxDimension ||
      height > SkBitmap::kMaxDimension) {
    return false;
  }
  const size_t expected = static_cast<size_t>(width) * height * 4;
  if (static_cast<size_t>(length) != expected)
    return false;
  if (expected == 0) {
    r->reset();
    return true;
  }
  if (!r->allocN32Pixels(width, height))
    return false;
  memcpy(r->getPixels(), data, expected);
  r->setIsOpaque(opaque);
  return true;
}

void ParamTraits<SkBitmap>::Log(const param_type& p, std::string* l) {
  l->append("<SkBitmap " + std::to_string(p.width()) + "x" +
            std::to_string(p.height()) + ">");
}

}  // namespace IPC
