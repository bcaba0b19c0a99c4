/* The pepper-style interface plug-in libraries are written against. A
 * plug-in library exports PPP_InitializeModule, PPP_GetInterface and
 * PPP_ShutdownModule; the plug-in process hands it the browser's
 * interfaces by name. Messages between a page and a plug-in are UTF-8
 * strings. Calls whose answer comes from a host complete through a
 * PP_CompletionCallback on the plug-in's main thread. */

#ifndef PPAPI_C_PPAPI_H_
#define PPAPI_C_PPAPI_H_

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t PP_Instance;
typedef int32_t PP_Module;
typedef enum { PP_FALSE = 0, PP_TRUE = 1 } PP_Bool;

enum {
  PP_OK = 0,
  PP_OK_COMPLETIONPENDING = -1,
  PP_ERROR_FAILED = -2,
  PP_ERROR_ABORTED = -3,
  PP_ERROR_BADARGUMENT = -4,
  PP_ERROR_BADRESOURCE = -5,
  PP_ERROR_NOINTERFACE = -6,
  PP_ERROR_NOACCESS = -7,
  PP_ERROR_NOMEMORY = -8,
  PP_ERROR_NOSPACE = -9,
  PP_ERROR_NOTSUPPORTED = -12
};

struct PP_CompletionCallback {
  void (*func)(void* user_data, int32_t result);
  void* user_data;
};

typedef const void* (*PPB_GetInterface)(const char* interface_name);

/* What a plug-in library exports. */
typedef int32_t (*PP_InitializeModule_Func)(PP_Module module,
                                            PPB_GetInterface get_interface);
typedef const void* (*PP_GetInterface_Func)(const char* interface_name);
typedef void (*PP_ShutdownModule_Func)(void);

#define PPP_INSTANCE_INTERFACE "PPP_Instance;1.1"
struct PPP_Instance {
  /* An <embed> or <object> of the plug-in's type: its attributes. */
  PP_Bool (*DidCreate)(PP_Instance instance,
                       uint32_t argc,
                       const char* argn[],
                       const char* argv[]);
  void (*DidDestroy)(PP_Instance instance);
};

#define PPP_MESSAGING_INTERFACE "PPP_Messaging;1.0"
struct PPP_Messaging {
  /* The page called element.postMessage(message). */
  void (*HandleMessage)(PP_Instance instance, const char* message);
};

#define PPB_MESSAGING_INTERFACE "PPB_Messaging;1.0"
struct PPB_Messaging {
  /* A "message" event at the element, with |message| as its data. */
  void (*PostMessage)(PP_Instance instance, const char* message);
};

#define PPB_UMA_PRIVATE_INTERFACE "PPB_UMA_Private;0.3"
struct PPB_UMA_Private {
  int32_t (*HistogramCustomTimes)(PP_Instance instance,
                                  const char* name,
                                  int64_t sample,
                                  int64_t min,
                                  int64_t max,
                                  uint32_t bucket_count,
                                  struct PP_CompletionCallback callback);
  int32_t (*HistogramCustomCounts)(PP_Instance instance,
                                   const char* name,
                                   int32_t sample,
                                   int32_t min,
                                   int32_t max,
                                   uint32_t bucket_count,
                                   struct PP_CompletionCallback callback);
  int32_t (*HistogramEnumeration)(PP_Instance instance,
                                  const char* name,
                                  int32_t sample,
                                  int32_t boundary_value,
                                  struct PP_CompletionCallback callback);
  int32_t (*IsCrashReportingEnabled)(PP_Instance instance,
                                     struct PP_CompletionCallback callback);
};

#ifdef __cplusplus
}
#endif

#endif /* PPAPI_C_PPAPI_H_ */
