/*
 * Bridges a C plug-in library and the browser's IPC channel. LoadPlugin() fetches the library's
 * entry points and hands it GetBrowserInterface(), through which the plug-in obtains tables of
 * plain functions. Those functions find the thread through g_thread and send messages out;
 * incoming control messages are turned into calls on the plug-in's own interfaces. Resource calls
 * are asynchronous: pending_ keeps the callback under a sequence number until the reply with that
 * number arrives. LoadPlugin() must succeed before instance messages are dispatched.
 */
#include "content/ppapi_plugin/ppapi_thread.h"

#include <dlfcn.h>

#include <cstring>

#include "base/logging.h"
#include "content/common/pepper_messages.h"
#include "ipc/ipc_message_macros.h"
#include "ppapi/proxy/ppapi_messages.h"
#include "ppapi/proxy/serialized_message.h"

namespace content {

namespace {

// The interface functions receive no object pointer, so they reach the thread through this. It is
// set for exactly the lifetime of the one PpapiThread.
PpapiThread* g_thread = nullptr;
constexpr PP_Module kModule = 1;
// A page's message, or a plug-in's, larger than this is dropped.
constexpr size_t kMaxMessageBytes = 1 << 20;

// A null message is sent as an empty string, since a std::string cannot be built from null.
// Without a thread the message is dropped.
void PostMessage(PP_Instance instance, const char* message) {
  if (PpapiThread* thread = PpapiThread::current())
    thread->PostMessageToPage(instance, message ? message : "");
}

// The plug-in receives the address of this table, so it needs static storage. The initializers are
// positional and must follow the field order of the struct.
const PPB_Messaging kMessaging = {&PostMessage};

// Shared path of the UMA functions. The create message travels with each call, so the plug-in has
// no resource to make or keep. When there is no thread the error is returned at once and the
// callback does not run.
int32_t Call(PP_Instance instance,
             const IPC::Message& call,
             PP_CompletionCallback callback) {
  PpapiThread* thread = PpapiThread::current();
  if (!thread)
    return PP_ERROR_FAILED;
  return thread->CallResource(instance, PpapiHostMsg_UMA_Create(), call,
                              callback);
}

// Returns what Call() returns, not the outcome of the recording, which reaches the callback. A
// callback without a function is refused and nothing is sent.
int32_t HistogramCustomTimes(PP_Instance instance,
                             const char* name,
                             int64_t sample,
                             int64_t min,
                             int64_t max,
                             uint32_t bucket_count,
                             PP_CompletionCallback callback) {
  return Call(instance,
              PpapiHostMsg_UMA_HistogramCustomTimes(name ? name : "", sample,
                                                    min, max, bucket_count),
              callback);
}

int32_t HistogramCustomCounts(PP_Instance instance,
                              const char* name,
                              int32_t sample,
                              int32_t min,
                              int32_t max,
                              uint32_t bucket_count,
                              PP_CompletionCallback callback) {
  return Call(instance,
              PpapiHostMsg_UMA_HistogramCustomCounts(name ? name : "", sample,
                                                     min, max, bucket_count),
              callback);
}

int32_t HistogramEnumeration(PP_Instance instance,
                             const char* name,
                             int32_t sample,
                             int32_t boundary_value,
                             PP_CompletionCallback callback) {
  return Call(instance,
              PpapiHostMsg_UMA_HistogramEnumeration(name ? name : "", sample,
                                                    boundary_value),
              callback);
}

int32_t IsCrashReportingEnabled(PP_Instance instance,
                                PP_CompletionCallback callback) {
  return Call(instance, PpapiHostMsg_UMA_IsCrashReportingEnabled(), callback);
}

const PPB_UMA_Private kUma = {&HistogramCustomTimes, &HistogramCustomCounts,
                              &HistogramEnumeration, &IsCrashReportingEnabled};

// Names are compared exactly, and an unknown one yields null, which tells the plug-in that the
// interface is unsupported.
const void* GetBrowserInterface(const char* name) {
  if (!name)
    return nullptr;
  if (!strcmp(name, PPB_MESSAGING_INTERFACE))
    return &kMessaging;
  if (!strcmp(name, PPB_UMA_PRIVATE_INTERFACE))
    return &kUma;
  return nullptr;
}

}  // namespace

PpapiThread::PpapiThread() {
  // Set here and not in LoadPlugin(), so that a plug-in calling back during its initialization
  // already finds the thread.
  CHECK(!g_thread) << "one plug-in thread per process";
  g_thread = this;
}

PpapiThread::~PpapiThread() {
  // Runs before g_thread is cleared, so the module can still reach current() while it shuts down.
  // Null when the module never started or exports no shutdown function.
  if (shutdown_)
    shutdown_();
  // The library stays loaded: its code may still be on a stack at exit.
  g_thread = nullptr;
}

// static
PpapiThread* PpapiThread::current() {
  return g_thread;
}

bool PpapiThread::LoadPlugin(const base::FilePath& path) {
  // RTLD_NOW resolves undefined functions here, so a missing one fails the load instead of a later
  // call. RTLD_LOCAL keeps the library's symbols from resolving references in libraries loaded
  // afterwards.
  library_ = dlopen(path.value().c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library_) {
    LOG(ERROR) << "The plug-in " << path.value()
               << " does not load: " << dlerror();
    return false;
  }
  auto initialize = reinterpret_cast<PP_InitializeModule_Func>(
      dlsym(library_, "PPP_InitializeModule"));
  auto get_interface = reinterpret_cast<PP_GetInterface_Func>(
      dlsym(library_, "PPP_GetInterface"));
  // Optional, unlike the other two entry points: a library without it still loads.
  shutdown_ = reinterpret_cast<PP_ShutdownModule_Func>(
      dlsym(library_, "PPP_ShutdownModule"));
  if (!initialize || !get_interface) {
    LOG(ERROR) << "The plug-in " << path.value()
               << " lacks PPP_InitializeModule or PPP_GetInterface";
    // Cleared so that the destructor does not shut down a module that was never initialized.
    shutdown_ = nullptr;
    return false;
  }
  const int32_t result = initialize(kModule, &GetBrowserInterface);
  if (result != PP_OK) {
    LOG(ERROR) << "The plug-in " << path.value() << " refused to start ("
               << result << ")";
    shutdown_ = nullptr;
    return false;
  }
  // Interfaces are requested only after initialization has succeeded. The messaging one may be
  // null; OnHandleMessage() checks for that.
  ppp_instance_ =
      static_cast<const PPP_Instance*>(get_interface(PPP_INSTANCE_INTERFACE));
  ppp_messaging_ =
      static_cast<const PPP_Messaging*>(get_interface(PPP_MESSAGING_INTERFACE));
  // The module has been initialized by now, so shutdown_ stays set and the destructor still calls
  // it.
  if (!ppp_instance_ || !ppp_instance_->DidCreate) {
    LOG(ERROR) << "The plug-in " << path.value() << " has no instances";
    return false;
  }
  return true;
}

bool PpapiThread::OnControlMessageReceived(const IPC::Message& message) {
  bool handled = true;
  IPC_BEGIN_MESSAGE_MAP(PpapiThread, message)
  IPC_MESSAGE_HANDLER(PpapiMsg_CreateInstance, OnCreateInstance)
  IPC_MESSAGE_HANDLER(PpapiMsg_DestroyInstance, OnDestroyInstance)
  IPC_MESSAGE_HANDLER(PpapiMsg_HandleMessage, OnHandleMessage)
  IPC_MESSAGE_HANDLER(PpapiMsg_ResourceReply, OnResourceReply)
  IPC_MESSAGE_UNHANDLED(handled = false)
  IPC_END_MESSAGE_MAP()
  return handled;
}

void PpapiThread::OnCreateInstance(int instance,
                                   const std::vector<std::string>& argn,
                                   const std::vector<std::string>& argv) {
  // Names and values pair by index, so the shorter list decides: three names with two values give
  // two attributes, and the third name is ignored.
  const size_t count = std::min(argn.size(), argv.size());
  // These pointers borrow from argn and argv and are valid only until this handler returns.
  std::vector<const char*> names, values;
  for (size_t i = 0; i < count; ++i) {
    names.push_back(argn[i].c_str());
    values.push_back(argv[i].c_str());
  }
  const bool ok =
      ppp_instance_->DidCreate(instance, static_cast<uint32_t>(count),
                               names.data(), values.data()) == PP_TRUE;
  // Sent for a refusal too, with false; any result other than PP_TRUE counts as one.
  Send(new PpapiHostMsg_InstanceCreated(instance, ok));
}

void PpapiThread::OnDestroyInstance(int instance) {
  if (ppp_instance_->DidDestroy)
    ppp_instance_->DidDestroy(instance);
}

void PpapiThread::OnHandleMessage(int instance, const std::string& message) {
  // The limit is inclusive: 1048576 bytes pass and 1048577 are dropped, here without a log entry.
  if (ppp_messaging_ && ppp_messaging_->HandleMessage &&
      message.size() <= kMaxMessageBytes) {
    ppp_messaging_->HandleMessage(instance, message.c_str());
  }
}

void PpapiThread::PostMessageToPage(PP_Instance instance,
                                    const std::string& message) {
  // PostMessage() returns nothing to the plug-in, so the log is the only trace of a dropped
  // message.
  if (message.size() > kMaxMessageBytes) {
    LOG(ERROR) << "A plug-in message of " << message.size()
               << " bytes was dropped";
    return;
  }
  Send(new PpapiHostMsg_PostMessage(instance, message));
}

int32_t PpapiThread::CallResource(PP_Instance instance,
                                  const IPC::Message& create,
                                  const IPC::Message& call,
                                  PP_CompletionCallback callback) {
  // Checked before a number is taken or anything is sent, because the result could not be
  // delivered.
  if (!callback.func)
    return PP_ERROR_BADARGUMENT;
  // Numbers start at 1 and are shared by all instances. If calls 1 and 2 are pending and the reply
  // to 2 comes first, it still finds its own callback.
  const int sequence = next_sequence_++;
  pending_[sequence] = callback;
  Send(new PpapiHostMsg_ResourceCall(instance, sequence,
                                     ppapi::SerializeMessage(create),
                                     ppapi::SerializeMessage(call)));
  return PP_OK_COMPLETIONPENDING;
}

void PpapiThread::OnResourceReply(int instance,
                                  int sequence,
                                  int32_t result,
                                  const std::string& reply) {
  auto it = pending_.find(sequence);
  // An unknown number is ignored; a second reply to the same call ends here as well, since the
  // first removed the entry.
  if (it == pending_.end())
    return;
  // Copied out and erased before it runs, because the callback may start another call and so
  // change pending_.
  PP_CompletionCallback callback = it->second;
  pending_.erase(it);
  callback.func(callback.user_data, result);
}

}  // namespace content
