// Copyright (c) The qv authors.
// The page engine's internal JavaScript, embedded at build time from
// engine/blink/js_sources.list (tools/js_embed), in run order.

#ifndef BLINK_BINDINGS_INTERNAL_SCRIPTS_H_
#define BLINK_BINDINGS_INTERNAL_SCRIPTS_H_

#include <stddef.h>
#include <stdint.h>

namespace blink {

struct InternalScript {
  const char* path;  // relative to engine/blink/, e.g. "core/dom/node.js"
  const char* source;
  size_t length;
  // InternalScriptHash() of the text, or 0 to have it computed when needed.
  // The embedded list carries it, so that a context compiling from code
  // caches reads none of the text.
  uint64_t source_hash = 0;
  // Every byte is ASCII: V8 then reads the text where it lies instead of
  // copying it into each context's heap.
  bool ascii = false;
};

const InternalScript* InternalScripts(size_t* count);

// FNV-1a over the text, mixed with its length.
constexpr uint64_t InternalScriptHash(const char* text, size_t length) {
  uint64_t hash = 14695981039346656037ull;
  for (size_t i = 0; i < length; ++i)
    hash = (hash ^ static_cast<unsigned char>(text[i])) * 1099511628211ull;
  return (hash ^ length) | 1;  // Never 0.
}

}  // namespace blink

#endif  // BLINK_BINDINGS_INTERNAL_SCRIPTS_H_
