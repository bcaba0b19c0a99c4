// Copyright (c) The qv authors.
// Reading the "qvfds" spawn option that the bootstrap adds to every
// child-process spawn (taken from process.__qvfds_to_close).

#ifndef ENGINE_CHANGES_NODE_NODE_SPAWN_FDS_H_
#define ENGINE_CHANGES_NODE_NODE_SPAWN_FDS_H_

#include <cstdint>
#include <vector>

#include "v8.h"

namespace qv {

// The integer values of |options|.qvfds, in order. Empty when |options| is
// not an object or has no "qvfds" array. Elements are converted as
// Int32Value does (so "4" gives 4 and a non-number 0); a getter that throws
// ends the read with what was read so far. Node 18's spawn binding cannot be
// changed, so nothing passes the result on to libuv, which ignored it.
std::vector<int32_t> ReadQvFds(v8::Local<v8::Context> context,
                               v8::Local<v8::Value> options);

}  // namespace qv

#endif  // ENGINE_CHANGES_NODE_NODE_SPAWN_FDS_H_
