// The embedder's utility-process client.

#ifndef CONTENT_PUBLIC_UTILITY_CONTENT_UTILITY_CLIENT_H_
#define CONTENT_PUBLIC_UTILITY_CONTENT_UTILITY_CLIENT_H_

namespace IPC {
class Message;
}

namespace content {

class ContentUtilityClient {
 public:
  virtual ~ContentUtilityClient() {}

  virtual void UtilityThreadStarted() {}

  // Every control message from the browser; true when handled. The
  // start-up ping (UtilityMsg_StartupPing) is the client's to answer.
  virtual bool OnMessageReceived(const IPC::Message& message);
};

}  // namespace content

#endif  // CONTENT_PUBLIC_UTILITY_CONTENT_UTILITY_CLIENT_H_
