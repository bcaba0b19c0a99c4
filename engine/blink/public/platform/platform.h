// Copyright (c) The qv authors.
// blink::Platform: what the engine needs from its embedder. One platform per
// process, installed by blink::initialize() and reached with current().

#ifndef BLINK_PUBLIC_PLATFORM_PLATFORM_H_
#define BLINK_PUBLIC_PLATFORM_PLATFORM_H_

#include <stdint.h>

#include <string>

#include "base/memory/ref_counted.h"
#include "base/task/single_thread_task_runner.h"
#include "blink/public/platform/web_string.h"

namespace v8 {
class Isolate;
}

namespace blink {

class WebURLLoader;

class Platform {
 public:
  // Installs |platform| (may be null to clear) as the process's platform.
  static void initialize(Platform* platform);
  static Platform* current();

  virtual ~Platform() = default;

  // The main thread's runner for timers, deferred navigations and tasks.
  // The default is the calling thread's task runner, if it has one.
  virtual scoped_refptr<base::SingleThreadTaskRunner> mainThreadTaskRunner();

  // The main-thread isolate. It must be one that Node set up (Node owns the
  // V8 platform and the microtask policy), so the embedder makes it; the
  // engine enters nothing and only keeps the pointer. Null means no script.
  virtual v8::Isolate* CreateMainThreadIsolate();

  // A loader for one request; the caller owns it. Null: nothing loads.
  virtual WebURLLoader* createURLLoader();

  // The byte quota of one web-storage area (keys and values counted as
  // UTF-16 code units times two).
  virtual uint32_t domStorageQuota();

  // The user agent pages see (navigator.userAgent) when their frame client
  // has no override; it should be the one the network sends.
  virtual WebString userAgent();

  // The plug-in list as JSON: [{name, path, version, description,
  // mime_types: [{type, description, extensions: [...]}]}]. |refresh| asks
  // for plug-in folders to be read again. Default: none.
  virtual std::string pluginListJSON(bool refresh);

  // Queries the embedder adds; the engine itself never relies on them.
  virtual bool IsTransparencyAllowed();
  virtual bool SupportsNode();
  virtual void GetNodeArguments(int* argc,
                                char*** argv,
                                std::string* snapshot_path);
};

}  // namespace blink

#endif  // BLINK_PUBLIC_PLATFORM_PLATFORM_H_
