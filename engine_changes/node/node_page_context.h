// Copyright (c) The qv authors.
// Page contexts that get Node carry what Node 18 looks for in a context of
// its own: the embedder data that tags a context as Node's and points at
// its Environment, realm and binding data, and the code-generation flags.
// Node's callbacks that find their environment through the current
// context (process.env's interceptors, Buffer and fs internals reached from
// page code, the code-generation checks) then work when a page is the
// current context, as they do in a vm context.
//
// The layout is Node 18's (measured on libnode 108 after
// node::CreateEnvironment): 32 environment, 33 vm sandbox object, 34
// WebAssembly allowed, 35 binding data, 36 code from strings allowed, 37
// contextify context, 38 realm, 39 the tag. Everything is copied from the
// environment's own context and checked with node::GetCurrentEnvironment.

#ifndef ENGINE_CHANGES_NODE_NODE_PAGE_CONTEXT_H_
#define ENGINE_CHANGES_NODE_NODE_PAGE_CONTEXT_H_

#include "node.h"
#include "v8.h"

namespace node {

// Gives |page| the context data of |node_context| (the context |env| was
// made on). False, with |page| left untagged, when the data does not make
// node::GetCurrentEnvironment(page) answer |env|.
bool MarkPageContextForNode(v8::Local<v8::Context> page,
                            v8::Local<v8::Context> node_context,
                            Environment* env);

// Takes the tag and the pointers off again (a page whose Node was taken
// away, an environment that ends). Harmless on contexts that were never
// marked. Released pages keep theirs: Node may still call their functions.
void UnmarkPageContext(v8::Local<v8::Context> page);

// Unmarks every page context still alive: the environment is going.
void UnmarkAllPageContexts(v8::Isolate* isolate);

}  // namespace node

#endif  // ENGINE_CHANGES_NODE_NODE_PAGE_CONTEXT_H_
