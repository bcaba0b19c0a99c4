/* A pepper-style plug-in of the tests: it answers its page's messages.
 *   "attrs"       -> "attrs:<name>=<value>;..." (the element's attributes)
 *   "echo:<text>" -> "echo:<text>"
 *   "uma"         -> "uma:<allowed>,<denied name>,<bad arguments>,<crash
 *                    reporting>" (the results of four UMA calls)
 *   "crash"       -> the process aborts
 * An element with the attribute "refuse" is refused in DidCreate. */

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "ppapi/c/ppapi.h"

/* Keeps the attributes of live instances in a fixed table and answers page messages through the
   two interfaces fetched in PPP_InitializeModule, which has to run before any handler uses them. A
   "uma" message starts a chain: Next issues the call for the current step, UmaStep appends its
   result and moves to the following step, and after step 3 Next posts the collected text. */
static const struct PPB_Messaging* messaging;
static const struct PPB_UMA_Private* uma;

#define MAX_INSTANCES 16
/* A zero instance marks a free slot. DidDestroy clears only that field, so DidCreate empties attrs
   when it reuses the slot. */
static struct {
  PP_Instance instance;
  char attrs[1024];
} instances[MAX_INSTANCES];

/* Lives on the heap because a pending call can finish after HandleMessage has returned. The chain
   owns it, and Next frees it after posting. */
struct UmaRun {
  PP_Instance instance;
  int step;
  char results[128];
};

static void UmaStep(void* data, int32_t result);

static void Next(struct UmaRun* run) {
  struct PP_CompletionCallback cb = {UmaStep, run};
  int32_t r = PP_ERROR_FAILED;
  switch (run->step) {
    case 0:
      r = uma->HistogramCustomCounts(run->instance, "QvPlugin.Answers", 5, 1,
                                     100, 50, cb);
      break;
    case 1:
      r = uma->HistogramCustomCounts(run->instance, "Other.Answers", 5, 1,
                                     100, 50, cb);
      break;
    case 2:
      r = uma->HistogramEnumeration(run->instance, "QvPlugin.Kinds", 1, 0, cb);
      break;
    case 3:
      r = uma->IsCrashReportingEnabled(run->instance, cb);
      break;
    default: {
      char message[160];
      snprintf(message, sizeof(message), "uma:%s", run->results);
      messaging->PostMessage(run->instance, message);
      free(run);
      return;
    }
  }
  /* Any value but pending is already the result, so it is recorded here at once. The run may be
     freed when UmaStep returns and must not be touched afterwards. */
  if (r != PP_OK_COMPLETIONPENDING)
    UmaStep(run, r);
}

static void UmaStep(void* data, int32_t result) {
  struct UmaRun* run = data;
  char part[16];
  snprintf(part, sizeof(part), "%s%d", run->step ? "," : "", result);
  /* The bound leaves out strncat's terminator, hence the extra 1: with 10 characters stored, 128 -
     10 - 1 = 117 more fit. */
  strncat(run->results, part, sizeof(run->results) - strlen(run->results) - 1);
  run->step++;
  Next(run);
}

static PP_Bool DidCreate(PP_Instance instance, uint32_t argc,
                         const char* argn[], const char* argv[]) {
  int slot = -1;
  for (int i = 0; i < MAX_INSTANCES; i++) {
    if (!instances[i].instance) {
      slot = i;
      break;
    }
  }
  if (slot < 0)
    return PP_FALSE;
  instances[slot].instance = instance;
  instances[slot].attrs[0] = 0;
  for (uint32_t i = 0; i < argc; i++) {
    if (!strcmp(argn[i], "refuse")) {
      /* The slot was claimed before the attributes were read, so a refusal gives it back;
         otherwise 16 refusals would fill the table. */
      instances[slot].instance = 0;
      return PP_FALSE;
    }
    char pair[256];
    snprintf(pair, sizeof(pair), "%s=%s;", argn[i], argv[i]);
    strncat(instances[slot].attrs, pair,
            sizeof(instances[slot].attrs) - strlen(instances[slot].attrs) - 1);
  }
  return PP_TRUE;
}

static void DidDestroy(PP_Instance instance) {
  for (int i = 0; i < MAX_INSTANCES; i++) {
    if (instances[i].instance == instance)
      instances[i].instance = 0;
  }
}

static void HandleMessage(PP_Instance instance, const char* message) {
  if (!strcmp(message, "attrs")) {
    for (int i = 0; i < MAX_INSTANCES; i++) {
      if (instances[i].instance == instance) {
        /* Large enough for the longest answer: 6 characters of prefix, 1023 of attributes and the
           terminator make 1030. */
        char reply[1100];
        snprintf(reply, sizeof(reply), "attrs:%s", instances[i].attrs);
        messaging->PostMessage(instance, reply);
      }
    }
  } else if (!strncmp(message, "echo:", 5)) {
    messaging->PostMessage(instance, message);
  } else if (!strcmp(message, "uma")) {
    struct UmaRun* run = calloc(1, sizeof(*run));
    run->instance = instance;
    Next(run);
  } else if (!strcmp(message, "crash")) {
    abort();
  }
}

static const struct PPP_Instance instance_interface = {DidCreate, DidDestroy};
static const struct PPP_Messaging messaging_interface = {HandleMessage};

__attribute__((visibility("default"))) int32_t PPP_InitializeModule(
    PP_Module module, PPB_GetInterface get_interface) {
  messaging = get_interface(PPB_MESSAGING_INTERFACE);
  uma = get_interface(PPB_UMA_PRIVATE_INTERFACE);
  return messaging && uma ? PP_OK : PP_ERROR_NOINTERFACE;
}

__attribute__((visibility("default"))) const void* PPP_GetInterface(
    const char* name) {
  if (!strcmp(name, PPP_INSTANCE_INTERFACE))
    return &instance_interface;
  if (!strcmp(name, PPP_MESSAGING_INTERFACE))
    return &messaging_interface;
  return NULL;
}

__attribute__((visibility("default"))) void PPP_ShutdownModule(void) {}
