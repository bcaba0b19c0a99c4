// The system's messages between a page's renderer and the browser (class
// 53). Types are fixed numbers of the wire protocol. Routed messages carry
// the routing id of a render view; control messages go to a whole renderer
// process. A sync request whose inputs do not read is still answered, with
// the reply-error flag, so the page's preset output stays.

#ifndef QV_SRC_COMMON_QV_MESSAGES_H_
#define QV_SRC_COMMON_QV_MESSAGES_H_

#include <string>
#include <vector>

#include "base/values.h"
#include "ipc/ipc_base_param_traits.h"
#include "ipc/ipc_gfx_param_traits.h"
#include "ipc/ipc_message_macros.h"
#include "ipc/ipc_sync_message.h"
#include "src/common/draggable_region.h"
#include "src/common/sk_bitmap_param_traits.h"
#include "ui/gfx/skia/sk_bitmap.h"

namespace IPC {

namespace internal {

// Value trees cannot be assigned, so a list output of a sync message is read
// into a local list and swapped into the caller's.
template <>
class ReplyDeserializer<base::ListValue> : public MessageReplyDeserializer {
 public:
  explicit ReplyDeserializer(base::ListValue* out) : out_(out) {}

 private:
  bool SerializeOutputParameters(const Message& reply,
                                 base::PickleIterator iter) override {
    base::ListValue value;
    if (!ParamTraits<base::ListValue>::Read(&reply, &iter, &value))
      return false;
    out_->Swap(&value);
    return true;
  }

  base::ListValue* out_;
};

}  // namespace internal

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

// Browser to page: paint the view and answer with QvViewHostMsg_Snapshot.
IPC_MESSAGE_ROUTED0_ID(QvViewMsg_CaptureSnapshot, 0x350028)

// Page to browser: make the API object |object_id| of |type| with the
// creation options.
IPC_MESSAGE_ROUTED3_ID(QvViewHostMsg_AllocateObject,
                       0x35002A,
                       int /* object_id */,
                       std::string /* type */,
                       base::DictionaryValue /* option */)

// Page to browser: the view's pixels (empty when nothing could be painted).
IPC_MESSAGE_ROUTED1_ID(QvViewHostMsg_Snapshot,
                       0x35002C,
                       SkBitmap /* snapshot */)

// Page to browser: the page's object went away.
IPC_MESSAGE_ROUTED1_ID(QvViewHostMsg_DeallocateObject,
                       0x35002D,
                       int /* object_id */)

IPC_MESSAGE_ROUTED4_ID(QvViewHostMsg_CallObjectMethod,
                       0x350033,
                       int /* object_id */,
                       std::string /* type */,
                       std::string /* method */,
                       base::ListValue /* arguments */)

IPC_SYNC_MESSAGE_ROUTED4_1_ID(QvViewHostMsg_CallObjectMethodSync,
                              0x35003A,
                              int /* object_id */,
                              std::string /* type */,
                              std::string /* method */,
                              base::ListValue /* arguments */,
                              base::ListValue /* result */)

IPC_MESSAGE_ROUTED3_ID(QvViewHostMsg_CallStaticMethod,
                       0x35003F,
                       std::string /* type */,
                       std::string /* method */,
                       base::ListValue /* arguments */)

// Built with MSG_ROUTING_NONE; the render view gives it its own routing id.
IPC_SYNC_MESSAGE_ROUTED3_1_ID(QvViewHostMsg_CallStaticMethodSync,
                              0x350045,
                              std::string /* type */,
                              std::string /* method */,
                              base::ListValue /* arguments */,
                              base::ListValue /* result */)

// Browser to page: an event of the API object |object_id|.
IPC_MESSAGE_ROUTED_ID(QvViewMsg_Object_On_Event,
                      0x35004A,
                      int /* object_id */,
                      std::string /* event */,
                      base::ListValue /* arguments */)

// Built with MSG_ROUTING_NONE, like CallStaticMethodSync. The answer is the
// id of the shell window's Window object (-1 for none).
IPC_SYNC_MESSAGE_ROUTED0_1_ID(QvViewHostMsg_GetShellId,
                              0x35004E,
                              int /* shell_id */)

// Page to browser: open a window; the answer is the routing id of its view.
IPC_SYNC_MESSAGE_ROUTED2_1_ID(QvViewHostMsg_CreateShell,
                              0x350054,
                              std::string /* url */,
                              base::DictionaryValue /* manifest */,
                              int /* routing_id */)

IPC_MESSAGE_ROUTED1_ID(QvViewHostMsg_UncaughtException,
                       0x350058,
                       std::string /* error text */)

typedef std::vector<qv::DraggableRegion> QvDraggableRegions;

// Page to browser: the page's draggable regions changed.
IPC_MESSAGE_ROUTED_ID(QvViewHostMsg_UpdateDraggableRegions,
                      0x35005C,
                      QvDraggableRegions /* regions */)

// Browser to every renderer process: a second launch handed over its
// command line or path.
IPC_MESSAGE_CONTROL1_ID(QvMsg_Open, 0x350060, std::string /* path */)

IPC_MESSAGE_CONTROL0_ID(QvMsg_Reopen, 0x350063)

// Browser to a renderer process: drop the in-memory resource cache.
IPC_MESSAGE_CONTROL0_ID(QvMsg_ClearCache, 0x350066)

// Page to browser: a new object id, from the one counter of the browser.
IPC_SYNC_MESSAGE_ROUTED0_1_ID(QvViewHostMsg_AllocateId,
                              0x350068,
                              int /* object_id */)

// Page to browser: set the window's force-close flag; the answer is 0.
IPC_SYNC_MESSAGE_ROUTED1_1_ID(QvViewHostMsg_SetForceClose,
                              0x35006A,
                              bool /* force */,
                              int /* unused */)

// Page to browser: the page's Window object is being given the "close"
// event the browser sent. A page that never takes it (busy, or blocked in
// a dialog of its own) is closed without it after a bound.
IPC_MESSAGE_ROUTED0_ID(QvViewHostMsg_CloseEventTaken, 0x35006C)

// Renderer to browser: whether crash reports are kept, asked for a
// plug-in. The browser keeps none and leaves it unanswered (an error
// reply). Its own type: 0x35003F is CallStaticMethod's.
IPC_SYNC_MESSAGE_CONTROL0_1_ID(QvViewHostMsg_IsCrashReportingEnabled,
                               0x350070,
                               bool /* enabled */)

#endif  // QV_SRC_COMMON_QV_MESSAGES_H_
