// What /json/protocol describes: the domains this engine answers, each
// with its commands and events by name (clients build their API from it).
// The engine's own domains are answered in the browser
// (devtools_browser_target.cc, devtools_page_domains.cc) and the renderer
// (DOM, Page.captureScreenshot, Network's events); Runtime, Debugger,
// Profiler, HeapProfiler, Console and Schema are V8's inspector's, listed as
// V8 10.2 answers them.

#include "content/browser/devtools/devtools_protocol_domains.h"

#include <memory>
#include <utility>

#include "base/json/json_writer.h"
#include "base/values.h"

namespace content {

namespace {

// Holds pointers to string literals, which live as long as the program, so nothing is copied or
// freed. Command and event names stand without their domain: "navigate" under "Page" is the method
// Page.navigate.
struct Domain {
  const char* name;
  std::vector<const char*> commands;
  std::vector<const char*> events;
};

// The table is built at the first call, and the language makes that first call thread-safe. It is
// allocated and never deleted, so the reference stays valid while the process exits. The list is
// kept by hand and nothing here compares it with the handlers, so a command added to
// HandleInBrowser has to be added here as well for clients to see it.
const std::vector<Domain>& Domains() {
  // Each row is the domain's name, its commands and then its events. The last two have the same
  // type, so swapping them would still compile. An empty pair of braces means the domain has none,
  // as with the events of "Browser". Rows appear in the output in the order written here.
  static const auto* domains = new std::vector<Domain>{
      {"Browser", {"getVersion", "close"}, {}},
      {"Target",
       {"getTargets", "setDiscoverTargets", "getBrowserContexts",
        "createTarget", "closeTarget", "activateTarget", "attachToTarget",
        "detachFromTarget", "setAutoAttach", "getTargetInfo"},
       {"targetCreated", "targetDestroyed", "targetInfoChanged",
        "attachedToTarget", "detachedFromTarget"}},
      {"Page",
       {"enable", "disable", "navigate", "reload", "getFrameTree",
        "getNavigationHistory", "captureScreenshot", "bringToFront", "close",
        "setLifecycleEventsEnabled", "addScriptToEvaluateOnNewDocument",
        "removeScriptToEvaluateOnNewDocument", "setBypassCSP",
        "setInterceptFileChooserDialog", "stopLoading", "createIsolatedWorld"},
       {"frameStartedLoading", "frameNavigated", "navigatedWithinDocument",
        "domContentEventFired", "loadEventFired", "lifecycleEvent",
        "frameStoppedLoading"}},
      {"Network",
       {"enable", "disable", "getResponseBody", "setCacheDisabled",
        "setBypassServiceWorker"},
       {"requestWillBeSent", "responseReceived", "dataReceived",
        "loadingFinished", "loadingFailed"}},
      {"DOM",
       {"enable", "disable", "getDocument", "querySelector", "querySelectorAll",
        "getOuterHTML", "describeNode", "requestChildNodes", "resolveNode",
        "getBoxModel", "getContentQuads"},
       {}},
      {"Input", {"dispatchMouseEvent", "dispatchKeyEvent", "insertText"}, {}},
      {"Emulation",
       {"setDeviceMetricsOverride", "clearDeviceMetricsOverride",
        "setTouchEmulationEnabled", "setFocusEmulationEnabled",
        "setEmulatedMedia", "setDefaultBackgroundColorOverride",
        "setUserAgentOverride"},
       {}},
      {"Log",
       {"enable", "disable", "clear", "startViolationsReport",
        "stopViolationsReport"},
       {}},
      {"Performance", {"enable", "disable"}, {}},
      {"Inspector", {"enable", "disable"}, {"detached", "targetCrashed"}},
      {"Runtime",
       {"awaitPromise",
        "callFunctionOn",
        "compileScript",
        "disable",
        "discardConsoleEntries",
        "enable",
        "evaluate",
        "getIsolateId",
        "getHeapUsage",
        "getProperties",
        "globalLexicalScopeNames",
        "queryObjects",
        "releaseObject",
        "releaseObjectGroup",
        "runIfWaitingForDebugger",
        "runScript",
        "setAsyncCallStackDepth",
        "setCustomObjectFormatterEnabled",
        "setMaxCallStackSizeToCapture",
        "terminateExecution",
        "addBinding",
        "removeBinding",
        "getExceptionDetails"},
       {"bindingCalled", "consoleAPICalled", "exceptionRevoked",
        "exceptionThrown", "executionContextCreated",
        "executionContextDestroyed", "executionContextsCleared",
        "inspectRequested"}},
      {"Debugger",
       {"continueToLocation",
        "disable",
        "enable",
        "evaluateOnCallFrame",
        "getPossibleBreakpoints",
        "getScriptSource",
        "getWasmBytecode",
        "getStackTrace",
        "pause",
        "pauseOnAsyncCall",
        "removeBreakpoint",
        "restartFrame",
        "resume",
        "searchInContent",
        "setAsyncCallStackDepth",
        "setBlackboxPatterns",
        "setBlackboxedRanges",
        "setBreakpoint",
        "setInstrumentationBreakpoint",
        "setBreakpointByUrl",
        "setBreakpointOnFunctionCall",
        "setBreakpointsActive",
        "setPauseOnExceptions",
        "setReturnValue",
        "setScriptSource",
        "setSkipAllPauses",
        "setVariableValue",
        "stepInto",
        "stepOut",
        "stepOver"},
       {"breakpointResolved", "paused", "resumed", "scriptFailedToParse",
        "scriptParsed"}},
      {"Profiler",
       {"disable", "enable", "getBestEffortCoverage", "setSamplingInterval",
        "start", "startPreciseCoverage", "stop", "stopPreciseCoverage",
        "takePreciseCoverage"},
       {"consoleProfileFinished", "consoleProfileStarted",
        "preciseCoverageDeltaUpdate"}},
      {"HeapProfiler",
       {"addInspectedHeapObject", "collectGarbage", "disable", "enable",
        "getHeapObjectId", "getObjectByHeapObjectId", "getSamplingProfile",
        "startSampling", "startTrackingHeapObjects", "stopSampling",
        "stopTrackingHeapObjects", "takeHeapSnapshot"},
       {"addHeapSnapshotChunk", "heapStatsUpdate", "lastSeenObjectId",
        "reportHeapSnapshotProgress", "resetProfiles"}},
      {"Console", {"clearMessages", "disable", "enable"}, {"messageAdded"}},
      {"Schema", {"getDomains"}, {}},
  };
  return *domains;
}

// Wraps each name in a dictionary of its own, because the description lists commands and events as
// objects, not bare strings: "enable" and "disable" become [{"name": "enable"}, {"name":
// "disable"}]. An empty vector gives an empty list, not null, so a client can walk "events"
// without testing for it. The caller owns the list.
std::unique_ptr<base::ListValue> Names(const std::vector<const char*>& names) {
  auto list = std::make_unique<base::ListValue>();
  for (const char* name : names) {
    auto entry = std::make_unique<base::DictionaryValue>();
    entry->SetString("name", name);
    list->Append(std::move(entry));
  }
  return list;
}

}  // namespace

// Builds the whole text anew at each call from the fixed table, so every call returns the same
// string and shares nothing that can change with other callers.
std::string DevToolsProtocolDescription() {
  auto domains = std::make_unique<base::ListValue>();
  for (const Domain& domain : Domains()) {
    // One entry per domain. "Schema" comes out with "commands" holding the single object for
    // getDomains and "events" as an empty list. Both keys are set for every domain, even when a
    // list is empty.
    auto entry = std::make_unique<base::DictionaryValue>();
    entry->SetString("domain", domain.name);
    entry->Set("commands", Names(domain.commands));
    entry->Set("events", Names(domain.events));
    domains->Append(std::move(entry));
  }
  base::DictionaryValue protocol;
  auto version = std::make_unique<base::DictionaryValue>();
  // Major and minor are strings, not numbers, as the DevTools protocol's own JSON description
  // writes them. Together they say version 1.3.
  version->SetString("major", "1");
  version->SetString("minor", "3");
  protocol.Set("version", std::move(version));
  // Moves the finished list into the protocol, and the local pointer is null afterwards, so
  // domains have to be appended before this line.
  protocol.Set("domains", std::move(domains));
  std::string json;
  // Pretty printing adds only line breaks and indentation for people who read the page; a parser
  // gets the same data.
  base::JSONWriter::WriteWithOptions(
      protocol, base::JSONWriter::OPTIONS_PRETTY_PRINT, &json);
  return json;
}

}  // namespace content
