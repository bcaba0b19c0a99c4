// The system's messages between a page's renderer and the browser (class
// 53). Types are fixed numbers of the wire protocol.

#ifndef QV_SRC_COMMON_QV_MESSAGES_H_
#define QV_SRC_COMMON_QV_MESSAGES_H_

#include <string>
#include <vector>

#include "base/values.h"
#include "ipc/ipc_base_param_traits.h"
#include "ipc/ipc_gfx_param_traits.h"
#include "ipc/ipc_message_macros.h"
#include "src/common/draggable_region.h"

namespace IPC {

template <>
struct ParamTraits<qv::DraggableRegion> {
  using param_type = qv::DraggableRegion;
  static void Write(Message* m, const param_type& p) {
    WriteParam(m, p.draggable);
    WriteParam(m, p.bounds);
  }
  static bool Read(const Message* m,
                   base::PickleIterator* iter,
                   param_type* r) {
    return ReadParam(m, iter, &r->draggable) && ReadParam(m, iter, &r->bounds);
  }
  static void Log(const param_type& p, std::string* l) {
    l->append(p.draggable ? "drag " : "no-drag ");
    LogParam(p.bounds, l);
  }
};

}  // namespace IPC

#undef IPC_MESSAGE_START
#define IPC_MESSAGE_START QvMsgStart

// Browser to page: an event of the API object |object_id|.
IPC_MESSAGE_ROUTED_ID(QvViewMsg_Object_On_Event,
                      0x35004A,
                      int /* object_id */,
                      std::string /* event */,
                      base::ListValue /* arguments */)

typedef std::vector<qv::DraggableRegion> QvDraggableRegions;

// Page to browser: the page's draggable regions changed.
IPC_MESSAGE_ROUTED_ID(QvViewHostMsg_UpdateDraggableRegions,
                      0x35005C,
                      QvDraggableRegions /* regions */)

#endif  // QV_SRC_COMMON_QV_MESSAGES_H_
