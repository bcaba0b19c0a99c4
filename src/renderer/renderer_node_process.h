// Copyright (c) The qv authors.
// The process part of Node's start-up in a renderer: Node's per-process
// state, the V8 platform (owned by Node) and V8 itself, all before the page
// engine asks for its main-thread isolate, which Node then makes.

#ifndef SRC_RENDERER_RENDERER_NODE_PROCESS_H_
#define SRC_RENDERER_RENDERER_NODE_PROCESS_H_

#include <memory>
#include <string>
#include <vector>

#include "node.h"
#include "v8.h"

namespace qv {

class RendererNodeProcess {
 public:
  // The process's instance; null until Initialize() succeeded.
  static RendererNodeProcess* Get();

  // Runs once per process: uv_setup_args, node::InitializeOncePerProcess
  // (V8 and the platform left to us; the root certificate store is built
  // on a thread of its own, see root_certificates.h), a
  // MultiIsolatePlatform with four
  // workers, |js_flags| (the "js-flags" switch, V8's own syntax) given to
  // V8 while no isolate exists yet, then V8. |argv| must stay valid for the
  // process's life (libuv keeps it). False with |error| set when Node
  // refuses to start; a second call answers like the first.
  static bool Initialize(int argc,
                         char** argv,
                         const std::string& js_flags,
                         std::string* error);

  // A new isolate set up for Node on libuv's default loop, entered and
  // locked for good by the caller's thread. Node's own V8 message listener
  // is left out: script errors reach Node through the page engine's message
  // handler. Null when V8 cannot make one.
  v8::Isolate* NewIsolate();

  // The V8 start-up snapshot NewIsolate() starts from: the blob in |path|
  // (made by qv_mksnapshot with this V8). False with |error| set, and no
  // snapshot, when the file cannot be read or V8 refuses the blob.
  bool UseSnapshot(const std::string& path, std::string* error);

  // The isolate data of the isolate NewIsolate() made; null before.
  node::IsolateData* isolate_data() const { return isolate_data_; }
  node::MultiIsolatePlatform* platform() const { return platform_.get(); }

 private:
  RendererNodeProcess() = default;

  std::unique_ptr<node::MultiIsolatePlatform> platform_;
  std::shared_ptr<node::ArrayBufferAllocator> allocator_;
  std::unique_ptr<v8::Locker> locker_;
  node::IsolateData* isolate_data_ = nullptr;
  // V8 reads the blob while it makes the isolate and the contexts; it
  // stays for the process's life.
  std::vector<char> snapshot_bytes_;
  v8::StartupData snapshot_ = {nullptr, 0};
};

}  // namespace qv

#endif  // SRC_RENDERER_RENDERER_NODE_PROCESS_H_
