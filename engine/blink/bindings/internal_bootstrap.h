// Copyright (c) The qv authors.
// The bootstrap of a page context: makes the internal namespace `qv`
// (natives, global, slots), then runs each internal script of
// js_sources.list as `function (qv) { ... }` in list order
// (docs/page_engine_dom.md).

#ifndef BLINK_BINDINGS_INTERNAL_BOOTSTRAP_H_
#define BLINK_BINDINGS_INTERNAL_BOOTSTRAP_H_

#include <string>

#include "v8-context.h"
#include "v8-local-handle.h"

namespace blink {

class ScriptState;
struct InternalScript;

// The text every failure of an internal script starts with in the log;
// tests look for it.
extern const char kInternalScriptFailure[];

// Answers false when an internal script threw or did not compile: that is
// an engine fault, logged loudly and reported to the frame's console; the
// rest of the list is skipped and |state| is marked.
bool RunInternalScripts(ScriptState* state, v8::Local<v8::Context> context);

// Makes again, once, the caches this process made, so that they hold what
// the scripts compiled since (the page's load): a later process then
// compiles less and reads less of the scripts' text.
void RemakeInternalScriptCodeCaches(v8::Isolate* isolate);

// Where the code caches of the internal scripts are kept between processes
// (a folder, made 0700 when missing; empty: in memory only). Each cache is
// used only for the script text it was made from.
void SetInternalScriptCacheFolder(const std::string& folder);

// Tests run their own list instead of the embedded one (null: the embedded
// one again). |scripts| must outlive its use.
void SetInternalScriptsForTesting(const InternalScript* scripts, size_t count);

}  // namespace blink

#endif  // BLINK_BINDINGS_INTERNAL_BOOTSTRAP_H_
