// Copyright (c) The qv authors.
// Parameter traits of the geometry types. A size read from the wire must not
// be negative.

#ifndef IPC_IPC_GFX_PARAM_TRAITS_H_
#define IPC_IPC_GFX_PARAM_TRAITS_H_

#include <string>

#include "base/pickle.h"
#include "ipc/ipc_message.h"
#include "ipc/ipc_param_traits.h"
#include "ui/gfx/geometry/point.h"
#include "ui/gfx/geometry/rect.h"
#include "ui/gfx/geometry/size.h"

namespace IPC {

// Serializes points, sizes and rectangles as plain ints in a fixed order, which Read must match
// exactly because nothing written here names the fields. Each Read fetches its values into locals
// and touches |*r| only once the checks pass, so a failed read leaves the caller's object as it
// was. Log appends to |l| without clearing it.
template <>
struct ParamTraits<gfx::Point> {
  using param_type = gfx::Point;
  static void Write(Message* m, const param_type& p) {
    m->WriteInt(p.x());
    m->WriteInt(p.y());
  }
  static bool Read(const Message*, base::PickleIterator* iter, param_type* r) {
    int x, y;
    // || stops at the first failure, so y is not read when x is missing.
    if (!iter->ReadInt(&x) || !iter->ReadInt(&y))
      return false;
    r->set_x(x);
    r->set_y(y);
    return true;
  }
  static void Log(const param_type& p, std::string* l) {
    l->append("(" + std::to_string(p.x()) + ", " + std::to_string(p.y()) + ")");
  }
};

template <>
struct ParamTraits<gfx::Size> {
  using param_type = gfx::Size;
  static void Write(Message* m, const param_type& p) {
    m->WriteInt(p.width());
    m->WriteInt(p.height());
  }
  static bool Read(const Message*, base::PickleIterator* iter, param_type* r) {
    int w, h;
    // The sign tests come after both reads, so w and h are not examined while unset. 0x0 is
    // accepted, -1x5 is refused.
    if (!iter->ReadInt(&w) || !iter->ReadInt(&h) || w < 0 || h < 0)
      return false;
    r->set_width(w);
    r->set_height(h);
    return true;
  }
  static void Log(const param_type& p, std::string* l) {
    l->append(std::to_string(p.width()) + "x" + std::to_string(p.height()));
  }
};

template <>
struct ParamTraits<gfx::Rect> {
  using param_type = gfx::Rect;
  static void Write(Message* m, const param_type& p) {
    m->WriteInt(p.x());
    m->WriteInt(p.y());
    m->WriteInt(p.width());
    m->WriteInt(p.height());
  }
  static bool Read(const Message*, base::PickleIterator* iter, param_type* r) {
    int x, y, w, h;
    // Same order as Write: origin, then size. Only the size is sign-checked; an origin of (-10,
    // -20) reads normally.
    if (!iter->ReadInt(&x) || !iter->ReadInt(&y) || !iter->ReadInt(&w) ||
        !iter->ReadInt(&h) || w < 0 || h < 0)
      return false;
    *r = gfx::Rect(x, y, w, h);
    return true;
  }
  static void Log(const param_type& p, std::string* l) {
    // Gives, for example, "(3, 4, 10x20)".
    l->append("(" + std::to_string(p.x()) + ", " + std::to_string(p.y()) +
              ", " + std::to_string(p.width()) + "x" +
              std::to_string(p.height()) + ")");
  }
};

}  // namespace IPC

#endif  // IPC_IPC_GFX_PARAM_TRAITS_H_
