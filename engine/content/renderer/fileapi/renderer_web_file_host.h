// The page engine's file reads in a renderer: each is a sync message to the
// browser, which reads only files given to this renderer.

#ifndef CONTENT_RENDERER_FILEAPI_RENDERER_WEB_FILE_HOST_H_
#define CONTENT_RENDERER_FILEAPI_RENDERER_WEB_FILE_HOST_H_

#include <string>

#include "blink/public/platform/web_file_host.h"

namespace IPC {
class Sender;
}

namespace content {

class RendererWebFileHost : public blink::WebFileHost {
 public:
  explicit RendererWebFileHost(IPC::Sender* sender);
  ~RendererWebFileHost() override;

  // blink::WebFileHost:
  int readFile(const std::string& path,
               int64_t offset,
               int64_t length,
               int64_t* file_size,
               double* last_modified,
               std::string* bytes) override;

 private:
  IPC::Sender* sender_;
};

}  // namespace content

#endif  // CONTENT_RENDERER_FILEAPI_RENDERER_WEB_FILE_HOST_H_
