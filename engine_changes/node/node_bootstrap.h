// Copyright (c) The qv authors.
// The script an embedded (renderer) Node environment runs at start-up.

#ifndef ENGINE_CHANGES_NODE_NODE_BOOTSTRAP_H_
#define ENGINE_CHANGES_NODE_NODE_BOOTSTRAP_H_

namespace qv {

// Source for node::LoadEnvironment(env, source): Node runs it as the main
// script with the parameters (process, require), where require reaches
// Node's built-in modules only. NUL-terminated, static storage.
const char* GetNodeBootstrapScript();

}  // namespace qv

#endif  // ENGINE_CHANGES_NODE_NODE_BOOTSTRAP_H_
