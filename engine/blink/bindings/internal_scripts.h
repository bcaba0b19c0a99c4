// Copyright (c) The qv authors.
// The page engine's internal JavaScript, embedded at build time from
// engine/blink/js_sources.list (tools/js_embed), in run order.

#ifndef BLINK_BINDINGS_INTERNAL_SCRIPTS_H_
#define BLINK_BINDINGS_INTERNAL_SCRIPTS_H_

#include <stddef.h>

namespace blink {

struct InternalScript {
  const char* path;  // relative to engine/blink/, e.g. "core/dom/node.js"
  const char* source;
  size_t length;
};

const InternalScript* InternalScripts(size_t* count);

}  // namespace blink

#endif  // BLINK_BINDINGS_INTERNAL_SCRIPTS_H_
