// The page's globals that libraries loaded by require() from a page expect
// to find as their own: "document", "navigator", the DOM's interfaces. Node
// modules run in the Node context, whose global has none of them; these
// accessors on it answer the page whose script is running (the entered
// context, when it is a page with Node), else the first Node page, whose
// window the Node context's "window" names.

#ifndef QV_SRC_RENDERER_NODE_PAGE_GLOBALS_H_
#define QV_SRC_RENDERER_NODE_PAGE_GLOBALS_H_

#include "v8.h"

namespace qv {

// Installs the accessors on |node_context|'s global for every name of the
// list it does not have itself; |first_page| is the first Node page's
// global. A script's assignment replaces an accessor with a plain value.
void InstallNodePageGlobals(v8::Local<v8::Context> node_context,
                            v8::Local<v8::Object> first_page);

}  // namespace qv

#endif  // QV_SRC_RENDERER_NODE_PAGE_GLOBALS_H_
