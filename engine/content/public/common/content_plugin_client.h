// The embedder's plug-in-process client.

#ifndef CONTENT_PUBLIC_COMMON_CONTENT_PLUGIN_CLIENT_H_
#define CONTENT_PUBLIC_COMMON_CONTENT_PLUGIN_CLIENT_H_

namespace content {

class ContentPluginClient {
 public:
  virtual ~ContentPluginClient() {}
};

}  // namespace content

#endif  // CONTENT_PUBLIC_COMMON_CONTENT_PLUGIN_CLIENT_H_
