// The engine's browser-side protocol methods of a page session: Page
// (enable, navigate, reload, getFrameTree, bringToFront, frame and
// lifecycle events), Network.enable, the page's Target methods, and the
// Emulation, Log, Performance and Inspector methods that clients send and
// this engine accepts without doing anything.

#include <time.h>

#include <utility>

#include "base/json/json_writer.h"
#include "base/strings/utf_string_conversions.h"
#include "base/values.h"
#include "content/common/devtools_messages.h"
#include "content/public/browser/devtools_agent_host.h"
#include "content/public/browser/devtools_agent_host_client.h"
#include "content/public/browser/navigation_controller.h"
#include "content/public/browser/navigation_entry.h"
#include "content/public/browser/render_process_host.h"
#include "content/public/browser/render_view_host.h"
#include "content/public/browser/web_contents.h"
#include "url/gurl.h"
#include "url/origin.h"

namespace content {

namespace {

// JSON-RPC 2.0's code for invalid params. Page.navigate answers with it when the URL does not
// parse.
const int kInvalidParams = -32602;
const int kServerError = -32000;

// Accepted and ignored: what the common clients send on every page and this
// engine has nothing to do for.
const char* const kAcceptedMethods[] = {
    "Page.disable",
    "Page.setBypassCSP",
    "Page.setInterceptFileChooserDialog",
    "Page.stopLoading",
    "Page.setAdBlockingEnabled",
    "Network.disable",
    "Network.setCacheDisabled",
    "Network.setBypassServiceWorker",
    "Fetch.disable",
    "Log.enable",
    "Log.disable",
    "Log.clear",
    "Log.startViolationsReport",
    "Log.stopViolationsReport",
    "Performance.enable",
    "Performance.disable",
    "Inspector.enable",
    "Inspector.disable",
    "Target.setAutoAttach",
    "Target.setDiscoverTargets",
    "Security.enable",
    "Security.disable",
    "ServiceWorker.enable",
    "ServiceWorker.disable",
    "Audits.enable",
    "Audits.disable",
    "CSS.enable",
    "CSS.disable",
    "Overlay.enable",
    "Overlay.disable",
};

// Methods whose effect lives in the renderer's session, kept to be said
// again to a new renderer, and those that undo them.
const char* const kReplayedMethods[] = {
    "Runtime.enable",
    "Network.enable",
    "Debugger.enable",
    "Profiler.enable",
    "HeapProfiler.enable",
    "Debugger.setPauseOnExceptions",
    "Debugger.setAsyncCallStackDepth",
    "Runtime.setAsyncCallStackDepth",
    "Debugger.setBreakpointsActive",
};

// CLOCK_MONOTONIC does not jump when the wall clock is set, so a later event does not get an
// earlier timestamp. The two parts join into one double: 12 s and 500000000 ns give 12.5.
double MonotonicSeconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec + now.tv_nsec / 1e9;
}

}  // namespace

// The frame id is the routing id in decimal, so routing id 7 gives "7", and it can change when the
// page gets another render view. It is empty once web_contents_ is null. Build it anew for each
// message instead of keeping it.
std::string DevToolsAgentHost::GetFrameId() const {
  return web_contents_ ? std::to_string(web_contents_->GetRoutingID())
                       : std::string();
}

// Replies and events both leave through here as JSON text. The client is called directly and may
// come back into the host before this returns, so a loop that sends to clients should walk a copy
// of clients_.
void DevToolsAgentHost::DispatchJson(DevToolsAgentHostClient* client,
                                     const base::DictionaryValue& message) {
  std::string json;
  base::JSONWriter::Write(message, &json);
  client->DispatchProtocolMessage(this, json);
}

// Takes ownership of result. Null is a plain success: the reply still carries "result" as an empty
// object, because a reply without "result" or "error" would tell the client nothing.
void DevToolsAgentHost::SendResult(
    DevToolsAgentHostClient* client,
    int id,
    std::unique_ptr<base::DictionaryValue> result) {
  base::DictionaryValue reply;
  reply.SetInteger("id", id);
  reply.Set("result", result ? std::move(result)
                             : std::make_unique<base::DictionaryValue>());
  DispatchJson(client, reply);
}

// The reply has "error" in place of "result", under the same id, so the client can match the
// failure to its command.
void DevToolsAgentHost::SendError(DevToolsAgentHostClient* client,
                                  int id,
                                  int code,
                                  const std::string& message) {
  base::DictionaryValue reply;
  reply.SetInteger("id", id);
  auto error = std::make_unique<base::DictionaryValue>();
  error->SetInteger("code", code);
  error->SetString("message", message);
  reply.Set("error", std::move(error));
  DispatchJson(client, reply);
}

// An event carries no "id"; that is how a client tells it from a reply. Null params become an
// empty object, as for results.
void DevToolsAgentHost::SendEvent(
    DevToolsAgentHostClient* client,
    const std::string& method,
    std::unique_ptr<base::DictionaryValue> params) {
  base::DictionaryValue event;
  event.SetString("method", method);
  event.Set("params", params ? std::move(params)
                             : std::make_unique<base::DictionaryValue>());
  DispatchJson(client, event);
}

// The loader id is "L" and the commit count: after the third commit it is "L3". SendLifecycleEvent
// and Page.navigate build the same string, and clients match these ids, so the format must change
// in all three places together.
std::unique_ptr<base::DictionaryValue> DevToolsAgentHost::FrameInfo() const {
  auto frame = std::make_unique<base::DictionaryValue>();
  const GURL url = GetURL();
  frame->SetString("id", GetFrameId());
  frame->SetString("loaderId", "L" + std::to_string(loader_count_));
  frame->SetString("url", url.spec());
  frame->SetString("domainAndRegistry", std::string());
  frame->SetString("securityOrigin", url.is_valid()
                                         ? url::Origin(url).Serialize()
                                         : std::string());
  frame->SetString("mimeType", "text/html");
  frame->SetString("secureContextType", "Secure");
  frame->SetString("crossOriginIsolatedContextType", "NotIsolated");
  frame->Set("gatedAPIFeatures", std::make_unique<base::ListValue>());
  return frame;
}

// True means the command needs no more handling. False leaves it to the caller, even where state
// was already changed, as Network.enable does. The accepted list is tested first, so a branch
// further down for a method on that list would not be reached.
bool DevToolsAgentHost::HandleInBrowser(DevToolsAgentHostClient* client,
                                        SessionState* state,
                                        int id,
                                        const std::string& method,
                                        const base::DictionaryValue& params) {
  // The match is on the whole name. The null result goes out as an empty object, which clients
  // take as success.
  for (const char* accepted : kAcceptedMethods) {
    if (method == accepted) {
      SendResult(client, id, nullptr);
      return true;
    }
  }
  // The viewport, media and the like are the app window's own: every
  // emulation is accepted and changes nothing.
  if (method.compare(0, 10, "Emulation.") == 0) {
    SendResult(client, id, nullptr);
    return true;
  }
  // 6 is the length of "Input."; compare clips the range to the method's own length, so a shorter
  // name just fails to match. If HandleInput returns false, no later test fits an Input name and
  // the function ends in false.
  if (method.compare(0, 6, "Input.") == 0 &&
      HandleInput(client, id, method, params)) {
    return true;
  }
  // Only sets the flag that gates the Page events. Nothing is sent about a document that is
  // already there; a client learns of that one through Page.getFrameTree.
  if (method == "Page.enable") {
    state->page_enabled = true;
    SendResult(client, id, nullptr);
    return true;
  }
  if (method == "Page.setLifecycleEventsEnabled") {
    // GetBoolean leaves the variable alone when "enabled" is missing or not a boolean, so such a
    // command turns the events off. The flag is separate from page_enabled: a session can get
    // lifecycle events without Page.enable.
    bool enabled = false;
    params.GetBoolean("enabled", &enabled);
    state->lifecycle_events = enabled;
    SendResult(client, id, nullptr);
    return true;
  }
  if (method == "Network.enable") {
    state->network_enabled = true;
    // The renderer reports the page's loads to sessions that enabled it.
    return false;
  }
  if (method == "Page.getFrameTree") {
    // The tree is the one frame that FrameInfo describes, with no "childFrames" entry.
    auto tree = std::make_unique<base::DictionaryValue>();
    tree->Set("frame", FrameInfo());
    auto result = std::make_unique<base::DictionaryValue>();
    result->Set("frameTree", std::move(tree));
    SendResult(client, id, std::move(result));
    return true;
  }
  if (method == "Page.getNavigationHistory") {
    NavigationController& controller = web_contents_->GetController();
    auto entries = std::make_unique<base::ListValue>();
    for (int i = 0; i < controller.GetEntryCount(); ++i) {
      NavigationEntry* entry = controller.GetEntryAtIndex(i);
      auto item = std::make_unique<base::DictionaryValue>();
      item->SetInteger("id", entry->GetUniqueID());
      item->SetString("url", entry->GetURL().spec());
      item->SetString("userTypedURL", entry->GetURL().spec());
      item->SetString("title", base::UTF16ToUTF8(entry->GetTitle()));
      item->SetString("transitionType", "link");
      entries->Append(std::move(item));
    }
    auto result = std::make_unique<base::DictionaryValue>();
    // A position in the entries list, not one of the unique ids put in "id" above. It fits because
    // the loop appends every entry in index order from 0: with three entries and the middle one
    // shown, it is 1.
    result->SetInteger("currentIndex", controller.GetLastCommittedEntryIndex());
    result->Set("entries", std::move(entries));
    SendResult(client, id, std::move(result));
    return true;
  }
  if (method == "Page.navigate") {
    std::string url;
    // A missing "url" leaves the string empty, and an empty GURL is not valid, so that command too
    // gets the -32602 error and no load starts.
    params.GetString("url", &url);
    const GURL gurl(url);
    if (!gurl.is_valid()) {
      SendError(client, id, kInvalidParams, "Cannot navigate to invalid URL");
      return true;
    }
    // The next document's loader id: the load starts after this answer.
    auto result = std::make_unique<base::DictionaryValue>();
    result->SetString("frameId", GetFrameId());
    // With loader_count_ at 4 the current document is "L4" and the answer says "L5". OnCommitted
    // raises the count to 5 before it builds its events, so they carry the promised id, as long as
    // the next commit is this load's.
    result->SetString("loaderId", "L" + std::to_string(loader_count_ + 1));
    SendResult(client, id, std::move(result));
    web_contents_->GetController().LoadURL(gurl, GURL(), PAGE_TRANSITION_TYPED,
                                           std::string());
    return true;
  }
  if (method == "Page.reload") {
    // Answered before the reload starts, so the reply comes ahead of the events the reload sets
    // off.
    SendResult(client, id, nullptr);
    bool ignore_cache = false;
    // Without "ignoreCache" the variable stays false and the page is reloaded the ordinary way.
    params.GetBoolean("ignoreCache", &ignore_cache);
    if (ignore_cache)
      web_contents_->GetController().ReloadIgnoringCache(false);
    else
      web_contents_->GetController().Reload(false);
    return true;
  }
  if (method == "Page.bringToFront") {
    Activate();
    SendResult(client, id, nullptr);
    return true;
  }
  if (method == "Page.close") {
    // The reply has to go first: closing the page can end the session, and then there would be no
    // client left to answer.
    SendResult(client, id, nullptr);
    Close();
    return true;
  }
  if (method == "Page.addScriptToEvaluateOnNewDocument" ||
      method == "Page.removeScriptToEvaluateOnNewDocument") {
    // The renderer runs the scripts as each new document's context is made;
    // the browser names them and says them again to a new renderer.
    std::unique_ptr<base::DictionaryValue> forward(new base::DictionaryValue());
    // The client is answered further down with its own id. The forwarded copy gets -1 so that an
    // answer from the renderer cannot pass for a second reply to the same command.
    forward->SetInteger("id", -1);
    forward->SetString("method", method);
    std::unique_ptr<base::DictionaryValue> copy(params.DeepCopy());
    std::string identifier;
    if (method == "Page.addScriptToEvaluateOnNewDocument") {
      // The count belongs to the session: at 4, this script becomes "5". Removing a script does
      // not lower it, so a later script does not take the replay key of an earlier one.
      identifier = std::to_string(++state->next_script_id);
      copy->SetString("identifier", identifier);
    } else {
      params.GetString("identifier", &identifier);
    }
    forward->Set("params", std::move(copy));
    std::string json;
    base::JSONWriter::Write(*forward, &json);
    // Both methods use the add method's name in the key, so removing "2" finds the entry that
    // adding "2" stored. An identifier that is not there erases nothing, and the client still gets
    // a success reply.
    const std::string key =
        "Page.addScriptToEvaluateOnNewDocument:" + identifier;
    if (method == "Page.addScriptToEvaluateOnNewDocument")
      state->replay[key] = json;
    else
      state->replay.erase(key);
    // The replay entry matters only to a later renderer. The one running now has to be told here,
    // of additions and removals alike.
    web_contents_->Send(new DevToolsAgentMsg_Dispatch(
        web_contents_->GetRoutingID(), state->session_id, json));
    auto result = std::make_unique<base::DictionaryValue>();
    if (method == "Page.addScriptToEvaluateOnNewDocument")
      result->SetString("identifier", identifier);
    SendResult(client, id, std::move(result));
    return true;
  }
  if (method == "Target.getTargetInfo") {
    auto info = std::make_unique<base::DictionaryValue>();
    info->SetString("targetId", GetId());
    info->SetString("type", "page");
    info->SetString("title", GetTitle());
    info->SetString("url", GetURL().spec());
    // Always true here, because the question itself arrives through an attached session.
    info->SetBoolean("attached", true);
    info->SetBoolean("canAccessOpener", false);
    auto result = std::make_unique<base::DictionaryValue>();
    result->Set("targetInfo", std::move(info));
    SendResult(client, id, std::move(result));
    return true;
  }
  return false;
}

// Keeps state->replay in step with what the session has set, so that OnRenderViewCreated can
// repeat it. A command either removes entries, stores itself, or is ignored. Entries are keyed by
// method name, so a second Debugger.setPauseOnExceptions overwrites the first and just the latest
// value is repeated.
void DevToolsAgentHost::NoteForReplay(SessionState* state,
                                      const std::string& method,
                                      const base::DictionaryValue& command) {
  std::string key = method;
  bool replayed = false;
  for (const char* name : kReplayedMethods)
    replayed = replayed || method == name;
  const base::DictionaryValue* params = nullptr;
  // Points into command and is not owned. It stays null when the command has no "params", which is
  // why the breakpoint branches test it.
  command.GetDictionary("params", &params);
  if (method == "Debugger.setBreakpointByUrl" && params) {
    // One entry per breakpoint: V8 names it by its place, and names it the
    // same again in the new renderer.
    std::string place;
    base::JSONWriter::Write(*params, &place);
    key += place;
    replayed = true;
  }
  if (method == "Debugger.removeBreakpoint" && params) {
    std::string breakpoint;
    params->GetString("breakpointId", &breakpoint);
    for (auto it = state->replay.begin(); it != state->replay.end();) {
      if (it->first.compare(0, 27, "Debugger.setBreakpointByUrl") == 0 &&
          breakpoint.find(':') != std::string::npos &&
          it->second.find(breakpoint.substr(breakpoint.rfind(':') + 1)) !=
              std::string::npos) {
        it = state->replay.erase(it);
      } else {
        ++it;
      }
    }
    return;
  }
  // For "Debugger.disable" the dot is at 8, so "Debugger.enable" is erased and a new renderer is
  // not told to enable the domain again. If no such entry was stored, the erase does nothing.
  const size_t dot = method.find('.');
  if (dot != std::string::npos && method.substr(dot + 1) == "disable") {
    state->replay.erase(method.substr(0, dot) + ".enable");
    return;
  }
  if (!replayed)
    return;
  std::unique_ptr<base::DictionaryValue> copy(command.DeepCopy());
  // The original id belongs to a command that is answered once. The stored copy may be sent many
  // times, so it gets -1; the copy also leaves the caller's command unchanged.
  copy->SetInteger("id", -1);
  std::string json;
  base::JSONWriter::Write(*copy, &json);
  state->replay[key] = json;
}

// Goes to sessions that asked for lifecycle events, whether or not they enabled Page. The loop
// walks a copy of clients_, since a client may detach while it handles the event.
void DevToolsAgentHost::SendLifecycleEvent(const std::string& name) {
  for (DevToolsAgentHostClient* client :
       std::vector<DevToolsAgentHostClient*>(clients_)) {
    // Looked up with find, so a client that has no session any more is passed over; operator[]
    // would make an empty session for it.
    auto it = sessions_.find(client);
    if (it == sessions_.end() || !it->second.lifecycle_events)
      continue;
    auto params = std::make_unique<base::DictionaryValue>();
    params->SetString("frameId", GetFrameId());
    params->SetString("loaderId", "L" + std::to_string(loader_count_));
    params->SetString("name", name);
    params->SetDouble("timestamp", MonotonicSeconds());
    SendEvent(client, "Page.lifecycleEvent", std::move(params));
  }
}

// Names just the frame, without a loader id: the count still stands for the old document until
// OnCommitted raises it.
void DevToolsAgentHost::OnLoadStarted() {
  for (DevToolsAgentHostClient* client :
       std::vector<DevToolsAgentHostClient*>(clients_)) {
    if (!sessions_[client].page_enabled)
      continue;
    auto params = std::make_unique<base::DictionaryValue>();
    params->SetString("frameId", GetFrameId());
    SendEvent(client, "Page.frameStartedLoading", std::move(params));
  }
}

void DevToolsAgentHost::OnCommitted() {
  // A new document: its loader id, the frame's news, then "init" (after
  // the frame, whose id changes with a new renderer, is known).
  ++loader_count_;
  // Tells the next OnNavigated that it belongs to this commit, which is reported here as
  // Page.frameNavigated.
  just_committed_ = true;
  for (DevToolsAgentHostClient* client :
       std::vector<DevToolsAgentHostClient*>(clients_)) {
    if (!sessions_[client].page_enabled)
      continue;
    auto params = std::make_unique<base::DictionaryValue>();
    params->Set("frame", FrameInfo());
    params->SetString("type", "Navigation");
    SendEvent(client, "Page.frameNavigated", std::move(params));
  }
  SendLifecycleEvent("init");
  // Observers hear of every commit, whatever the sessions enabled, because the target's URL may
  // have changed. They come last, after the clients have had their events.
  for (Observer* observer : std::vector<Observer*>(ObserverList()))
    observer->TargetInfoChanged(this);
}

void DevToolsAgentHost::OnNavigated() {
  // The first call after a commit is swallowed and clears the flag. A load followed by one
  // pushState runs OnCommitted, OnNavigated (dropped), OnNavigated (sent). This depends on each
  // commit being followed by its own call; otherwise the next change within the document would be
  // dropped in its place.
  if (just_committed_) {
    just_committed_ = false;
    return;
  }
  // Within the document (a fragment, history.pushState).
  for (DevToolsAgentHostClient* client :
       std::vector<DevToolsAgentHostClient*>(clients_)) {
    if (!sessions_[client].page_enabled)
      continue;
    auto params = std::make_unique<base::DictionaryValue>();
    params->SetString("frameId", GetFrameId());
    params->SetString("url", GetURL().spec());
    params->SetString("navigationType", "historyApi");
    SendEvent(client, "Page.navigatedWithinDocument", std::move(params));
  }
}

// Sends one event to every session with Page enabled. SendEvent takes ownership of its params, so
// each client gets its own deep copy and the caller's dictionary stays whole; all of them see the
// same timestamp.
void DevToolsAgentHost::SendPageEvent(const char* method,
                                      const base::DictionaryValue& params) {
  for (DevToolsAgentHostClient* client :
       std::vector<DevToolsAgentHostClient*>(clients_)) {
    if (sessions_[client].page_enabled)
      SendEvent(client, method, params.DeepCopy());
  }
}

// One moment is told twice: as a Page event to sessions with page_enabled, then as a lifecycle
// event to those with lifecycle_events. A session with both gets them in that order, with
// timestamps read separately.
void DevToolsAgentHost::OnDocumentLoaded() {
  base::DictionaryValue params;
  params.SetDouble("timestamp", MonotonicSeconds());
  SendPageEvent("Page.domContentEventFired", params);
  SendLifecycleEvent("DOMContentLoaded");
}

// The same pair for the load event. The lifecycle half carries the loader id of the last commit.
void DevToolsAgentHost::OnLoadFinished() {
  base::DictionaryValue params;
  params.SetDouble("timestamp", MonotonicSeconds());
  SendPageEvent("Page.loadEventFired", params);
  SendLifecycleEvent("load");
}

// Closes what Page.frameStartedLoading opened. No lifecycle event goes with it.
void DevToolsAgentHost::OnLoadStopped() {
  base::DictionaryValue params;
  params.SetString("frameId", GetFrameId());
  SendPageEvent("Page.frameStoppedLoading", params);
}

// Goes to observers alone; sessions get no event for a title and can ask with
// Target.getTargetInfo.
void DevToolsAgentHost::OnTitleChanged() {
  for (Observer* observer : std::vector<Observer*>(ObserverList()))
    observer->TargetInfoChanged(this);
}

void DevToolsAgentHost::OnRenderViewCreated(RenderViewHost* render_view_host) {
  if (!web_contents_ || clients_.empty() ||
      render_view_host != web_contents_->GetRenderViewHost()) {
    return;
  }
  // A view without a process counts as process 0, the value OnRendererGone also resets to.
  const int process_id = render_view_host->GetProcess()
                             ? render_view_host->GetProcess()->GetID()
                             : 0;
  // Both ids must match, because routing ids are given out per process and the same number can
  // turn up in another one. A match means the sessions are already attached to this view, and
  // replaying would enable their domains twice.
  if (process_id == attached_process_id_ &&
      render_view_host->GetRoutingID() == attached_routing_id_) {
    return;
  }
  // The page moved to a new renderer: its sessions follow, told again
  // what their domains were.
  for (DevToolsAgentHostClient* client : clients_) {
    // The attach message must come before the replay, since the stored commands are addressed to a
    // session id that the new renderer has not heard of until then.
    SendAttach(client);
    const SessionState& state = sessions_[client];
    for (const auto& entry : state.replay) {
      web_contents_->Send(new DevToolsAgentMsg_Dispatch(
          web_contents_->GetRoutingID(), state.session_id, entry.second));
    }
  }
}

void DevToolsAgentHost::OnRendererGone(base::TerminationStatus status) {
  // With both ids cleared, the next render view counts as new in OnRenderViewCreated.
  attached_process_id_ = 0;
  attached_routing_id_ = 0;
  // A client may let go of its reference to the host while it handles these events, and
  // DetachClient may drop more. This one keeps the object alive to the end of the method.
  scoped_refptr<DevToolsAgentHost> protect(this);
  // Any status but a normal end counts as a crash. Such clients get Inspector.targetCrashed and
  // then Inspector.detached; after a normal end they get just the second.
  const bool crashed = status != base::TERMINATION_STATUS_NORMAL_TERMINATION;
  for (DevToolsAgentHostClient* client :
       std::vector<DevToolsAgentHostClient*>(clients_)) {
    if (crashed)
      SendEvent(client, "Inspector.targetCrashed", nullptr);
    auto params = std::make_unique<base::DictionaryValue>();
    params->SetString("reason", "Render process gone.");
    SendEvent(client, "Inspector.detached", std::move(params));
  }
  // Comes after the loop, so that clients hear the reason while they are still attached.
  DetachClient();
}

}  // namespace content
