// The embedder's utility-process client.

#ifndef CONTENT_PUBLIC_UTILITY_CONTENT_UTILITY_CLIENT_H_
#define CONTENT_PUBLIC_UTILITY_CONTENT_UTILITY_CLIENT_H_

namespace content {

class ContentUtilityClient {
 public:
  virtual ~ContentUtilityClient() {}

  virtual void UtilityThreadStarted() {}
};

}  // namespace content

#endif  // CONTENT_PUBLIC_UTILITY_CONTENT_UTILITY_CLIENT_H_
