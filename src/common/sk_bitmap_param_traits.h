// Parameter traits of SkBitmap: width, height, then the 32-bit pixels row by
// row. A bitmap that is null or empty travels as 0 x 0 with no pixels. The
// reader refuses negative or oversized dimensions and a pixel block whose
// length is not exactly width * height * 4, so a page cannot make the
// browser allocate more than the payload already holds.

#ifndef QV_SRC_COMMON_SK_BITMAP_PARAM_TRAITS_H_
#define QV_SRC_COMMON_SK_BITMAP_PARAM_TRAITS_H_

#include <string>

#include "ipc/ipc_message.h"
#include "ipc/ipc_param_traits.h"
#include "ui/gfx/skia/sk_bitmap.h"

namespace base {
class PickleIterator;
}

namespace IPC {

template <>
struct ParamTraits<SkBitmap> {
  using param_type = SkBitmap;
  static void Write(Message* m, const param_type& p);
  static bool Read(const Message* m, base::PickleIterator* iter, param_type* r);
  static void Log(const param_type& p, std::string* l);
};

}  // namespace IPC

#endif  // QV_SRC_COMMON_SK_BITMAP_PARAM_TRAITS_H_
