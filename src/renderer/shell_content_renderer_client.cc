// Copyright (c) The qv authors.

#include "src/renderer/shell_content_renderer_client.h"
#include "src/renderer/printing/print_web_view_helper.h"
#include "src/renderer/pepper/pepper_helper.h"

#include <climits>

#include "base/command_line.h"
#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "base/logging.h"
#include "base/strings/string_number_conversions.h"
#include "base/strings/utf_string_conversions.h"
#include "blink/public/web/web_document.h"
#include "blink/public/web/web_local_frame.h"
#include "blink/public/web/web_security_policy.h"
#include "components/autofill/content/renderer/autofill_agent.h"
#include "components/autofill/content/renderer/password_autofill_agent.h"
#include "components/autofill/content/renderer/password_generation_agent.h"
#include "content/app/process_type_mains.h"
#include "content/common/view_messages.h"
#include "content/public/common/content_switches.h"
#include "content/public/renderer/render_thread.h"
#include "content/public/renderer/render_view.h"
#include "engine_changes/blink/blink_initialize_with_node.h"
#include "engine_changes/blink/node_message_handler.h"
#include "engine_changes/content/renderer_blink_platform_impl.h"
#include "engine_changes/extensions/built_in_app_changes.h"
#include "engine_changes/node/node_environment.h"
#include "engine_changes/node/node_page_context.h"
#include "extensions/renderer/dispatcher.h"
#include "extensions/renderer/extension_helper.h"
#include "node.h"
#include "src/api/bindings/window_bindings.h"
#include "src/api/dispatcher/dispatcher.h"
#include "src/common/qv_messages.h"
#include "src/common/shell_content_client.h"
#include "src/common/shell_extensions_client.h"
#include "src/renderer/node_page_globals.h"
#include "src/renderer/qv_render_view_helper.h"
#include "src/renderer/qv_render_view_observer.h"
#include "src/renderer/renderer_node_process.h"
#include "src/renderer/shell_extension_frame_helper.h"
#include "src/renderer/shell_render_process_observer.h"
#include "src/renderer/v8_helpers.h"
#include "src/shell_content_browser_client.h"
#include "src/shell_switches.h"
#include "url/url_pattern.h"

namespace content {

// Ties page script contexts to the isolate's one Node context, from process start to page release.
// RenderThreadStarted reads the switches, then starts the page engine with callbacks that fetch
// the isolate and Node's data on demand. For a new page context, InstallNodeInPage copies Node's
// objects in and marks the context. WillSetSecurityToken shares Node's token with pages that
// ShouldEnableNode accepts and strips Node from a frame that no longer qualifies.
// WillReleaseScriptContext drops the script state mirrored into Node's context. Uncaught Node
// errors come back through OnNodeUncaughtException, which finds a page's view and sends the text
// to the browser.
const char ShellContentRendererClient::kWindowRequireScript[] =
    "window.require = function(name) { \n"
    "  if (name == 'qv.gui') \n"
    "    return qvDispatcher.requireQvGui(); \n"
    "  return global.require(name); \n"
    "}; \n"
    "process.versions['quorvel'] = '0.12.2';"
    "process.versions['qv-commit-id'] = "
    "'caedb6a-296de67-be948af-459755a-2bdc251-1764a45';"
    "process.versions['chromium'] = '41.0.2272.76';";
// RunScript uses this both as the script's origin, so it shows in stack traces, and as the label
// in the error log.
const char ShellContentRendererClient::kInitialRequireName[] =
    "initial_require";
// RunScript drops the script's value, so only the effect of the call counts. It goes to
// qvDispatcher directly and therefore needs that global in the page, but not window.require.
const char ShellContentRendererClient::kInitialRequireScript[] =
    "  qvDispatcher.requireQvGui().Window.get();";

namespace {

// Set by the constructor and cleared by the destructor; Get() hands it out without ownership.
ShellContentRendererClient* g_client = nullptr;
// The Node context's window was linked to the first page with Node.
bool g_node_window_linked = false;
// Null outside tests. OnNodeUncaughtException calls it on the reporting thread just before it
// would send the report.
ShellContentRendererClient::UncaughtExceptionObserver
    g_uncaught_exception_observer = nullptr;

// A switch counts MiB; more than this does not fit the 32-bit byte quota.
constexpr int kMaxQuotaMiB = INT_MAX >> 20;
// The page engine's per-context script state, mirrored into Node's.
constexpr int kScriptStateSlot = 2;

// Its value is a pattern list that RenderThreadStarted parses into node_remote_, which
// ShouldEnableNode later passes to the policy.
const char kNodeRemoteSwitch[] = "node-remote";

// Passed to the platform object as a function pointer, so the quota is read when the engine asks
// for it and not when the platform is made.
int DomStorageQuota() {
  return g_dom_storage_quota;
}

// Handed to the platform as a callback. It returns null when Node's per-process part did not
// start, and then pages run without script. A snapshot has to be chosen before NewIsolate(),
// because V8 reads the blob while it makes the isolate.
v8::Isolate* CreateNodeIsolate() {
  qv::RendererNodeProcess* process = qv::RendererNodeProcess::Get();
  if (!process)
    return nullptr;
  // The manifest's "snapshot", a path in the package: V8 takes it as the
  // isolate's start-up snapshot.
  const base::CommandLine& command_line =
      *base::CommandLine::ForCurrentProcess();
  if (command_line.HasSwitch(switches::kSnapshot)) {
    base::FilePath path = command_line.GetSwitchValuePath(switches::kSnapshot);
    // A relative path is taken from the package folder: "snap.bin" with the working directory
    // "/opt/app" becomes "/opt/app/snap.bin". An absolute path, or a relative one without that
    // switch, is used as given.
    if (!path.IsAbsolute() &&
        command_line.HasSwitch(switches::kWorkingDirectory)) {
      path = command_line.GetSwitchValuePath(switches::kWorkingDirectory)
                 .Append(path);
    }
    std::string error;
    // A snapshot that cannot be used is not fatal: the failure is logged and NewIsolate() goes on
    // without one.
    if (!process->UseSnapshot(path.value(), &error)) {
      LOG(ERROR) << "The snapshot " << path.value()
                 << " is not used: " << error;
    }
  }
  return process->NewIsolate();
}

// A callback and not a value, because the isolate data exists only once CreateNodeIsolate has run;
// before that, or without Node, this gives null.
node::IsolateData* NodeIsolateData() {
  qv::RendererNodeProcess* process = qv::RendererNodeProcess::Get();
  return process ? process->isolate_data() : nullptr;
}

using qv::V8String;

// Prefers V8's message and falls back to the exception's own text when there is none. Utf8Value
// holds a null pointer when the conversion to a string itself throws, hence the fixed text at the
// end of both paths.
std::string ExceptionMessage(v8::Isolate* isolate,
                             const v8::TryCatch& catcher) {
  v8::Local<v8::Message> message = catcher.Message();
  if (message.IsEmpty()) {
    v8::String::Utf8Value text(isolate, catcher.Exception());
    return *text ? *text : "unknown exception";
  }
  v8::String::Utf8Value text(isolate, message->Get());
  return *text ? *text : "unknown exception";
}

// Compiles and runs |source| in |context|; logs what it threw.
bool RunScript(v8::Local<v8::Context> context,
               const std::string& source,
               const char* name) {
  v8::Isolate* isolate = context->GetIsolate();
  v8::HandleScope handle_scope(isolate);
  v8::Context::Scope context_scope(context);
  // Keeps the script's exception inside this function, so a failing start-up script does not
  // disturb the caller, which goes on with its next step.
  v8::TryCatch catcher(isolate);
  v8::ScriptOrigin origin(isolate, V8String(isolate, name));
  v8::Local<v8::String> text;
  v8::Local<v8::Script> script;
  // The three steps short-circuit: each gives an empty handle on failure, so a source that does
  // not compile is never run. The length is passed explicitly, so the text need not end at a null
  // byte.
  if (!v8::String::NewFromUtf8(isolate, source.data(),
                               v8::NewStringType::kNormal,
                               static_cast<int>(source.size()))
           .ToLocal(&text) ||
      !v8::Script::Compile(context, text, &origin).ToLocal(&script) ||
      script->Run(context).IsEmpty()) {
    LOG(ERROR) << "Script " << name
               << " failed: " << ExceptionMessage(isolate, catcher);
    return false;
  }
  return true;
}

// The view of any frame of a page, <iframe>s included.
RenderView* ViewForFrame(blink::WebLocalFrame* frame) {
  // A null frame gives a null view, so callers can pass on a failed frame lookup and test only the
  // view.
  return frame ? RenderView::FromWebView(frame->view()) : nullptr;
}

}  // namespace

ShellContentRendererClient::ShellContentRendererClient() {
  g_client = this;
  // The client is made for renderer processes only, before the role's main
  // is chosen: the main with Node takes the engine's place.
  RegisterProcessTypeMain(switches::kRendererProcess, &ShellRendererMain);
}

ShellContentRendererClient::~ShellContentRendererClient() {
  // Clears the pointer only if it is still this client, so destroying an older client does not
  // hide a newer one.
  if (g_client == this)
    g_client = nullptr;
}

// static
void ShellContentRendererClient::SetUncaughtExceptionObserverForTesting(
    UncaughtExceptionObserver observer) {
  g_uncaught_exception_observer = observer;
}

// static
ShellContentRendererClient* ShellContentRendererClient::Get() {
  return g_client;
}

void ShellContentRendererClient::RenderThreadStarted() {
  const base::CommandLine& command_line =
      *base::CommandLine::ForCurrentProcess();
  if (command_line.HasSwitch(switches::kWorkingDirectory)) {
    const base::FilePath folder =
        command_line.GetSwitchValuePath(switches::kWorkingDirectory);
    package_root_ = folder.AsUTF8Unsafe();
    if (!base::SetCurrentDirectory(folder))
      LOG(ERROR) << "Cannot change to the folder " << package_root_;
  }
  if (command_line.HasSwitch(switches::kDomStorageQuota)) {
    int quota_mib = 0;
    // Text that is not a whole number, zero and negative numbers all end in the warning below and
    // leave the quota as it was.
    if (base::StringToInt(
            command_line.GetSwitchValueASCII(switches::kDomStorageQuota),
            &quota_mib) &&
        quota_mib > 0) {
      // The limit is INT_MAX >> 20 = 2047. 2047 << 20 is 2146435072 and still fits an int, while
      // 2048 << 20 would be 2^31 and overflow. A value of 10 gives 10485760 bytes.
      if (quota_mib <= kMaxQuotaMiB)
        g_dom_storage_quota = quota_mib << 20;
      else
        LOG(WARNING) << "Ignoring a storage quota of " << quota_mib << " MiB";
    } else {
      LOG(WARNING) << "Ignoring a storage quota that is not a positive "
                      "number of MiB";
    }
  }
  if (command_line.HasSwitch(kNodeRemoteSwitch)) {
    std::string error;
    if (!URLPatternSet::ParseList(
            command_line.GetSwitchValueASCII(kNodeRemoteSwitch),
            URLPattern::SCHEME_ALL, &node_remote_, &error)) {
      LOG(WARNING) << "Some node-remote patterns are ignored: " << error;
    }
  }

  // These objects exist only in an extension process, so a null extension_dispatcher_ is how the
  // later hooks tell that they have no extension work to do.
  if (command_line.HasSwitch(switches::kExtensionProcess)) {
    extensions_client_ = std::make_unique<extensions::ShellExtensionsClient>();
    extensions::ExtensionsClient::Set(extensions_client_.get());
    extensions::InstallBuiltInAppChanges();
    extension_dispatcher_delegate_ =
        std::make_unique<extensions::DefaultDispatcherDelegate>();
    // The dispatcher gets a plain pointer to its delegate, so the delegate must outlive it. The
    // header declares the delegate first, which makes it the later of the two to be destroyed.
    extension_dispatcher_ = std::make_unique<extensions::Dispatcher>(
        extension_dispatcher_delegate_.get());
    if (RenderThread* thread = RenderThread::Get())
      thread->AddObserver(extension_dispatcher_.get());
  }

  observer_ = std::make_unique<ShellRenderProcessObserver>();

  blink::WebSecurityPolicy::registerURLSchemeAsCORSEnabled("file");
  blink::WebSecurityPolicy::registerURLSchemeAsCORSEnabled("app");
  for (size_t i = 0; i < kAppLocalSchemesCount; ++i)
    blink::WebSecurityPolicy::registerURLSchemeAsLocal(kAppLocalSchemes[i]);

  // The page engine, with Node in its start-up. Node's per-process part
  // ran in ShellRendererMain; without it pages run without script.
  platform_ = std::make_unique<RendererBlinkPlatformImpl>(&CreateNodeIsolate,
                                                          &DomStorageQuota);
  // Function pointers through which the engine reaches the window bindings and Node's isolate
  // data. The data is asked for late because no isolate has been made when this is filled in.
  blink::NodeStartup startup;
  startup.create_window_bindings = &qvapi::WindowBindings::Create;
  startup.isolate_data = &NodeIsolateData;
  node_hooks_ = std::make_unique<blink::NodeInitializationHooks>(startup);
  // Comes last, after the switches are read and the schemes registered, so the quota and patterns
  // are in place before the engine can ask for them. Platform and hooks are passed as plain
  // pointers, which is why members of this client own them.
  blink::BlinkInitializeWithNode(platform_.get(), node_hooks_.get());
}

void ShellContentRendererClient::RenderFrameCreated(RenderFrame* render_frame) {
  // In an extension process, first the extension frame helper.
  if (extension_dispatcher_) {
    new extensions::ShellExtensionFrameHelper(render_frame,
                                              extension_dispatcher_.get());
  }
  new qv::PepperHelper(render_frame);
  // Owned by the frame. The autofill agent is given the two password
  // agents.
  auto* password_generation =
      new autofill::PasswordGenerationAgent(render_frame);
  // Both password agents are made before the autofill agent because its constructor takes pointers
  // to them.
  auto* password_autofill = new autofill::PasswordAutofillAgent(render_frame);
  new autofill::AutofillAgent(render_frame, password_autofill,
                              password_generation);
}

void ShellContentRendererClient::RenderViewCreated(RenderView* render_view) {
  new qvapi::Dispatcher(render_view);
  new qv::QvRenderViewObserver(render_view);
  new qv::QvRenderViewHelper(render_view);
  new printing::PrintWebViewHelper(render_view, true, true, nullptr);
  if (extension_dispatcher_)
    new extensions::ExtensionHelper(render_view, extension_dispatcher_.get());
}

void ShellContentRendererClient::GetNavigationPolicy(
    RenderView* render_view,
    blink::WebLocalFrame* frame,
    const blink::WebURLRequest& request,
    blink::WebNavigationPolicy* policy,
    blink::WebString* manifest) {
  qvapi::Dispatcher::GetNavigationPolicy(render_view, frame, request, policy,
                                         manifest);
}

void ShellContentRendererClient::SetFallbackURL(const base::string16& url) {
  // A separate flag, so that a fallback URL set to an empty string still counts as set.
  fallback_url_set_ = true;
  fallback_url_ = base::UTF16ToUTF8(url);
}

// Only gathers the inputs; the decision is made by qv::ShouldEnableNode. Nothing is cached, so the
// answer follows the frame's current document URL, and WillSetSecurityToken and InstallNodeInPage
// each ask again. The query borrows node_remote_ by pointer and must not outlive this call.
bool ShellContentRendererClient::ShouldEnableNode(blink::WebLocalFrame* frame) {
  qv::NodeEnableQuery query;
  query.document_url = frame->document().url();
  query.has_fallback_url = fallback_url_set_;
  query.fallback_url = GURL(fallback_url_);
  query.node_remote = &node_remote_;
  query.nodejs_switch =
      base::CommandLine::ForCurrentProcess()->HasSwitch(switches::kNodejs);
  query.qv_disabled_child_frame = frame->IsQvDisabledChildFrame();
  return qv::ShouldEnableNode(query);
}

void ShellContentRendererClient::WillSetSecurityToken(
    blink::WebLocalFrame* frame,
    v8::Local<v8::Context> context) {
  VLOG(1) << "WillSetSecurityToken: " << frame->document().url().spec();
  v8::Isolate* isolate = context->GetIsolate();
  if (ShouldEnableNode(frame)) {
    VLOG(1) << "GOOD FOR NODE";
    v8::Local<v8::Context> node_context = blink::GetNodeContext(isolate);
    // V8 lets contexts with equal security tokens reach each other's objects without an access
    // check, which page and Node code need in order to share theirs.
    if (!node_context.IsEmpty())
      context->SetSecurityToken(node_context->GetSecurityToken());
    // Access is widened in two places: on the document's origin here in the renderer, and in the
    // browser process through the message sent for the view. Without a view the second part is
    // skipped.
    frame->document().securityOrigin().grantUniversalAccess();
    if (RenderView* view = ViewForFrame(frame)) {
      int result = 0;
      view->Send(new QvViewHostMsg_GrantUniversalPermissions(
          view->GetRoutingID(), &result));
    }
    // The script first tests that process exists, so it does nothing in a context that does not
    // have Node's objects yet.
    SetMainModuleScript(frame, context);
  } else if (frame->IsNodeJS()) {
    frame->SetNodeJS(false);
    RemoveNodeFromPage(frame, context);
  }
}

void ShellContentRendererClient::DidCreateScriptContext(
    blink::WebLocalFrame* frame,
    v8::Local<v8::Context> context,
    int extension_group,
    int world_id) {
  VLOG(1) << "DidCreateScriptContext: " << frame->document().url().spec();
  // Runs before the extension dispatcher below is told of the context, so extension code set up
  // there finds Node's objects already in the page.
  InstallNodeInPage(frame, context);
  v8::Local<v8::Context> node_context =
      blink::GetNodeContext(context->GetIsolate());
  // Slot 2 exists only when the page's context has at least three embedder data fields. The newest
  // context wins: each call replaces the state that an earlier page left in the Node context.
  if (!node_context.IsEmpty() &&
      context->GetNumberOfEmbedderDataFields() > kScriptStateSlot) {
    node_context->SetAlignedPointerInEmbedderData(
        kScriptStateSlot,
        context->GetAlignedPointerFromEmbedderData(kScriptStateSlot));
  }
  if (extension_dispatcher_) {
    extension_dispatcher_->DidCreateScriptContext(frame, context,
                                                  extension_group, world_id);
  }
}

bool ShellContentRendererClient::ForwardToExtensionDispatcher(
    const IPC::Message& message) {
  return extensions::Dispatcher::ShouldForwardToDispatcher(message);
}

void ShellContentRendererClient::WillReleaseScriptContext(
    blink::WebLocalFrame* frame,
    v8::Local<v8::Context> context,
    int world_id) {
  // A released page stays marked: Node may still call its functions
  // (timers, fs callbacks), and they read the environment through it.
  v8::Local<v8::Context> node_context =
      blink::GetNodeContext(context->GetIsolate());
  if (node_context.IsEmpty() ||
      node_context->GetNumberOfEmbedderDataFields() <= kScriptStateSlot ||
      context->GetNumberOfEmbedderDataFields() <= kScriptStateSlot) {
    return;
  }
  void* state = context->GetAlignedPointerFromEmbedderData(kScriptStateSlot);
  // Clears the slot only if it still holds this page's state. If page A was created and then page
  // B, the slot holds B's state, and releasing A must leave it alone.
  if (state && node_context->GetAlignedPointerFromEmbedderData(
                   kScriptStateSlot) == state) {
    node_context->SetAlignedPointerInEmbedderData(kScriptStateSlot, nullptr);
  }
}

void ShellContentRendererClient::InstallNodeInPage(
    blink::WebLocalFrame* frame,
    v8::Local<v8::Context> context) {
  v8::Isolate* isolate = context->GetIsolate();
  v8::HandleScope handle_scope(isolate);
  v8::Local<v8::Context> node_context = blink::GetNodeContext(isolate);
  // Without a Node context or environment there is nothing to share, and the page stays as the
  // engine made it.
  if (node_context.IsEmpty() || !node::g_env)
    return;
  v8::Local<v8::Object> node_global = node_context->Global();
  v8::Local<v8::Object> page_global = context->Global();

  const bool enable = ShouldEnableNode(frame);
  const GURL url = frame->document().url();
  const bool qv_or_invalid = qv::IsQvOrInvalidURL(url);
  const bool extension = url.SchemeIs("chrome-extension");
  // Pages with a qv or invalid URL pass even when Node is not enabled for them. They get the
  // objects and scripts below, but not the main-module script.
  if (!enable && !qv_or_invalid)
    return;

  // Remembered on the frame so that WillSetSecurityToken can take the objects away if a later
  // document does not qualify.
  frame->SetNodeJS(true);
  {
    v8::Context::Scope page_scope(context);
    // Node's console is the newest Node page's. Never a page without Node:
    // Node code would hand that page its objects (console.log(x)), and
    // through their constructors the page would reach Node.
    v8::Local<v8::Value> console;
    if (page_global->Get(context, V8String(isolate, "console"))
            .ToLocal(&console)) {
      node_global->Set(node_context, V8String(isolate, "console"), console)
          .Check();
    }
    // These are the same objects in every page, not copies, so a change made to process in one
    // page shows in the others. They must be in place before the scripts below, which use global
    // and process.
    for (const char* name : {"global", "process", "Buffer", "root"}) {
      v8::Local<v8::String> key = V8String(isolate, name);
      v8::Local<v8::Value> value;
      if (node_global->Get(node_context, key).ToLocal(&value))
        page_global->Set(context, key, value).Check();
    }
  }
  // Node's callbacks find their environment through the current context.
  node::MarkPageContextForNode(context, node_context, node::g_env);

  // Done once per process. The listener added here must stay single: OnNodeUncaughtException takes
  // a count above one to mean that someone else handles the error, so a second copy of it would
  // silence the reports.
  if (!g_node_window_linked) {
    g_node_window_linked = true;
    v8::Context::Scope node_scope(node_context);
    node_global->Set(node_context, V8String(isolate, "window"), page_global)
        .Check();
    qv::InstallNodePageGlobals(node_context, page_global);
    v8::Local<v8::Function> listener;
    v8::Local<v8::Value> process;
    if (v8::Function::New(node_context, &OnNodeUncaughtException)
            .ToLocal(&listener) &&
        node_global->Get(node_context, V8String(isolate, "process"))
            .ToLocal(&process) &&
        process->IsObject()) {
      v8::Local<v8::Value> argv[] = {V8String(isolate, "uncaughtException"),
                                     listener};
      // Calls process.on('uncaughtException', listener). Having such a listener also keeps Node
      // from ending the process on an uncaught error. The {0, 0} stands for no async context.
      node::MakeCallback(isolate, process.As<v8::Object>(), "on", 2, argv,
                         {0, 0});
    }
  }

  if (enable)
    SetMainModuleScript(frame, context);

  // Needs the global and process objects copied above: it routes window.require to Node's require,
  // except for 'qv.gui', and adds entries to process.versions.
  RunScript(context, kWindowRequireScript, "window_require");
  if (!extension)
    RunScript(context, kInitialRequireScript, kInitialRequireName);
}

// static
std::string ShellContentRendererClient::EscapeForSingleQuotedString(
    const std::string& text) {
  std::string out;
  // Read as unsigned, so UTF-8 bytes from 0x80 up are not mistaken for control characters below
  // 0x20 and pass through unchanged.
  for (unsigned char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\'':
        out += "\\'";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        if (c < 0x20) {
          static const char kHex[] = "0123456789abcdef";
          // Writes the byte as two hex digits: 0x1b has the high half 1 and the low half 11, which
          // gives \x1b.
          out += "\\x";
          out += kHex[c >> 4];
          out += kHex[c & 0xf];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  // U+2028 and U+2029 end a line inside a script too.
  for (const char* separator : {"\xE2\x80\xA8", "\xE2\x80\xA9"}) {
    size_t at = 0;
    while ((at = out.find(separator, at)) != std::string::npos) {
      const char* escaped = separator[2] == '\xA8' ? "\\u2028" : "\\u2029";
      // Three UTF-8 bytes become a six-character escape, so the search resumes six places on, just
      // after the replacement.
      out.replace(at, 3, escaped);
      at += 6;
    }
  }
  return out;
}

// static
std::string ShellContentRendererClient::MainModuleScript(
    const std::string& root) {
  // The page's path keeps its leading "/": file paths are absolute here.
  return "if (typeof process != 'undefined' && "
         "(!process.mainModule.filename || "
         "process.mainModule.filename === 'blank')) {  var root = '" +
         EscapeForSingleQuotedString(root) +
         "';process.mainModule.filename = "
         "decodeURIComponent(window.location.pathname === 'blank' ? 'blank': "
         "window.location.pathname);"
         "if (window.location.href.indexOf('app://') === 0) "
         "{process.mainModule.filename = root + process.mainModule.filename}"
         "process.mainModule.paths = "
         "global.require('module')._nodeModulePaths(process.cwd());"
         "process.mainModule.loaded = true;}";
}

void ShellContentRendererClient::SetMainModuleScript(
    blink::WebLocalFrame* frame,
    v8::Local<v8::Context> context) {
  RunScript(context, MainModuleScript(package_root_), "process_main");
}

void ShellContentRendererClient::RemoveNodeFromPage(
    blink::WebLocalFrame* frame,
    v8::Local<v8::Context> context) {
  v8::Isolate* isolate = context->GetIsolate();
  v8::HandleScope handle_scope(isolate);
  v8::Context::Scope page_scope(context);
  // Undoes MarkPageContextForNode, so Node no longer finds its environment through this context.
  node::UnmarkPageContext(context);
  v8::Local<v8::Object> global = context->Global();
  // The four names InstallNodeInPage copies, plus the require that kWindowRequireScript defines.
  // Only the page's references go; Node's own global keeps its objects.
  for (const char* name : {"global", "process", "Buffer", "root", "require"}) {
    v8::Local<v8::String> key = V8String(isolate, name);
    if (global->Has(context, key).FromMaybe(false))
      global->Delete(context, key).Check();
  }
}

// static
void ShellContentRendererClient::OnNodeUncaughtException(
    const v8::FunctionCallbackInfo<v8::Value>& info) {
  v8::Isolate* isolate = info.GetIsolate();
  v8::HandleScope handle_scope(isolate);
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  v8::Local<v8::Context> node_context = blink::GetNodeContext(isolate);
  if (node_context.IsEmpty())
    return;

  // Another listener takes the error over.
  v8::Local<v8::Value> process;
  v8::Local<v8::Value> listeners_method;
  if (node_context->Global()
          ->Get(node_context, V8String(isolate, "process"))
          .ToLocal(&process) &&
      process->IsObject() &&
      process.As<v8::Object>()
          ->Get(node_context, V8String(isolate, "listeners"))
          .ToLocal(&listeners_method) &&
      listeners_method->IsFunction()) {
    v8::Local<v8::Value> argv[] = {V8String(isolate, "uncaughtException")};
    v8::Local<v8::Value> listeners;
    if (listeners_method.As<v8::Function>()
            ->Call(node_context, process, 1, argv)
            .ToLocal(&listeners) &&
        listeners->IsArray() && listeners.As<v8::Array>()->Length() > 1) {
      return;
    }
  }

  std::string text = "undefined";
  v8::Local<v8::Value> error =
      info.Length() > 0 ? info[0] : v8::Undefined(isolate).As<v8::Value>();
  v8::Local<v8::Object> object;
  v8::Local<v8::Value> stack;
  // Swallows what the lookups below may throw, such as a stack getter that fails, so that
  // reporting one error does not raise another.
  v8::TryCatch catcher(isolate);
  // An Error reports its stack. A thrown string "x" is wrapped in an object without a stack, so
  // the text is "x" itself. Undefined and null cannot become objects and end as "undefined" and
  // "null".
  if (error->ToObject(context).ToLocal(&object) &&
      object->Has(context, V8String(isolate, "stack")).FromMaybe(false) &&
      object->Get(context, V8String(isolate, "stack")).ToLocal(&stack)) {
    v8::String::Utf8Value value(isolate, stack);
    text = *value ? *value : "";
  } else {
    v8::String::Utf8Value value(isolate, error);
    text = *value ? *value : "";
  }

  // The current context's frame; for the Node context, the page whose
  // error is being reported, else the page the Node context stands for.
  blink::WebLocalFrame* frame = nullptr;
  // In a page's context the current frame is the one to blame, but the Node context belongs to no
  // single page and needs the two lookups below.
  if (blink::IsNodeContext(context)) {
    frame = blink::FrameOfNodeReport();
    if (!frame)
      frame = blink::NodeWindowFrame(isolate);
  } else {
    frame = blink::WebLocalFrame::frameForCurrentContext();
  }
  RenderView* view = ViewForFrame(frame);
  // Called before the view is checked, so tests also see reports that are only logged because no
  // page was found.
  if (g_uncaught_exception_observer)
    g_uncaught_exception_observer(view, text);
  if (!view) {
    LOG(ERROR) << "Uncaught Node exception with no page to report it: " << text;
    return;
  }
  view->Send(new QvViewHostMsg_UncaughtException(view->GetRoutingID(), text));
}

}  // namespace content
