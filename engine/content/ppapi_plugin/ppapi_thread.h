// The plug-in process's thread: the loaded library, the browser
// interfaces it is given, and the instances the browser asks for.

#ifndef CONTENT_PPAPI_PLUGIN_PPAPI_THREAD_H_
#define CONTENT_PPAPI_PLUGIN_PPAPI_THREAD_H_

#include <map>
#include <string>
#include <vector>

#include "base/files/file_path.h"
#include "content/child/child_thread_impl.h"
#include "ppapi/c/ppapi.h"

namespace content {

class PpapiThread : public ChildThreadImpl {
 public:
  PpapiThread();
  ~PpapiThread() override;

  static PpapiThread* current();

  // Loads the library and initializes its module. False (logged) when it
  // does not load, lacks an entry point or refuses to start.
  bool LoadPlugin(const base::FilePath& path);

  // For the browser interfaces (ppb_interfaces.cc).
  void PostMessageToPage(PP_Instance instance, const std::string& message);
  // Sends a resource call; |callback| hears the host's result later.
  int32_t CallResource(PP_Instance instance,
                       const IPC::Message& create,
                       const IPC::Message& call,
                       PP_CompletionCallback callback);

 private:
  // ChildThreadImpl:
  bool OnControlMessageReceived(const IPC::Message& message) override;

  void OnCreateInstance(int instance,
                        const std::vector<std::string>& argn,
                        const std::vector<std::string>& argv);
  void OnDestroyInstance(int instance);
  void OnHandleMessage(int instance, const std::string& message);
  void OnResourceReply(int instance,
                       int sequence,
                       int32_t result,
                       const std::string& reply);

  void* library_ = nullptr;
  PP_ShutdownModule_Func shutdown_ = nullptr;
  const PPP_Instance* ppp_instance_ = nullptr;
  const PPP_Messaging* ppp_messaging_ = nullptr;
  std::map<int, PP_CompletionCallback> pending_;
  int next_sequence_ = 1;
};

}  // namespace content

#endif  // CONTENT_PPAPI_PLUGIN_PPAPI_THREAD_H_
