// Copyright (c) The qv authors.

#include "engine_changes/node/isolate_callbacks.h"

#include <dlfcn.h>
#include <link.h>
#include <stdint.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <utility>
#include <vector>

#include "base/logging.h"

namespace qv {

namespace {

// Keeps two callbacks for each V8 isolate hook, Node's and the page engine's, and lets the context
// of each event decide which one runs. The Isolate setters defined at the end feed Record(), which
// gets the shared state from StateFor(), picks a slot by the caller's address and installs either
// the callback or a router. Until RouteIsolateCallbacks() runs, V8 holds the callbacks themselves,
// so the last one set wins. That call installs the routers, which read the slots afresh on each
// event, so later setter calls take effect through the slots. The state has no lock, so setters on
// other threads must bypass it.
struct RoutingState {
  v8::Isolate* isolate = nullptr;
  // Its routed flag is the one-way switch: once it is true, StateFor() no longer resets this
  // state, which stays bound to its isolate.
  RecordedIsolateCallbacks callbacks;
  // Null until RouteIsolateCallbacks() sets it; IsPage() then answers false for every context.
  PageContextPredicate is_page = nullptr;
  PageImportFallback page_import_fallback = nullptr;
  // Kept with the data below because RouteIsolateCallbacks() must register the listener again with
  // the arguments it was first added with.
  int node_message_levels = 0;
  // Owned here, and null when the listener came without data. As a raw pointer it is not freed by
  // assigning a new RoutingState, so whoever overwrites it must delete it first.
  v8::Global<v8::Value>* node_message_data = nullptr;
};

// Main thread only (see OnMainThread()).
RoutingState& State() {
  // Never deleted, so no destructor runs at exit, when V8 may be gone while the state still holds
  // a Global.
  static auto* state = new RoutingState();
  return *state;
}

// On Linux the first thread's id equals the process id, so this needs no set-up and works for the
// earliest setter call. In process 4000 the main thread has id 4000 and gets true; a worker with
// id 4007 gets false.
bool OnMainThread() {
  return syscall(SYS_gettid) == getpid();
}

// The next definition of a setter: libnode's, behind this executable's.
void* RealSymbol(const char* mangled) {
  // RTLD_NEXT starts the search after the object that makes this call. An ordinary lookup could
  // find the setters defined below, which would then call themselves without end.
  void* symbol = dlsym(RTLD_NEXT, mangled);
  // Stops here, because the callers cast the result to a function pointer and call it without a
  // null check.
  if (!symbol)
    LOG(FATAL) << "V8 has no " << mangled;
  return symbol;
}

// The address ranges of the loaded object (libnode) that holds an address.
// dladdr() searches symbol tables on every call, which costs milliseconds at
// start-up over the many setter calls; the segments are found once.
struct LibraryRanges {
  // The address to search for. If no loaded object holds it, ranges stays empty and no caller
  // counts as the library's.
  const void* probe = nullptr;
  std::vector<std::pair<uintptr_t, uintptr_t>> ranges;
};

// Called by dl_iterate_phdr() once per loaded object; a non-zero result ends the walk.
int CollectRanges(struct dl_phdr_info* info, size_t, void* data) {
  auto* library = static_cast<LibraryRanges*>(data);
  const uintptr_t probe = reinterpret_cast<uintptr_t>(library->probe);
  // Gathered locally and handed over only on a match, so segments of objects that were passed over
  // never reach the result.
  std::vector<std::pair<uintptr_t, uintptr_t>> ranges;
  bool holds_probe = false;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& header = info->dlpi_phdr[i];
    // Only PT_LOAD entries describe mapped memory.
    if (header.p_type != PT_LOAD)
      continue;
    // p_vaddr is relative to the load base. With a base of 0x7f0000000000, a p_vaddr of 0x1000 and
    // a p_memsz of 0x500, the range is 0x7f0000001000 up to, but not including, 0x7f0000001500.
    uintptr_t start = info->dlpi_addr + header.p_vaddr;
    uintptr_t end = start + header.p_memsz;
    ranges.emplace_back(start, end);
    // One segment holding the probe is enough, yet the loop goes on: a caller may lie in a
    // different segment of the same library.
    holds_probe |= probe >= start && probe < end;
  }
  if (!holds_probe)
    return 0;
  library->ranges = std::move(ranges);
  return 1;
}

// Whether |caller| is code of the library that holds |real| (libnode).
bool CalledFromLibrary(const void* caller, const void* real) {
  static LibraryRanges* library = nullptr;  // Main thread only.
  auto holds = [](const LibraryRanges& ranges, const void* pointer) {
    const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
    for (const auto& range : ranges.ranges) {
      if (address >= range.first && address < range.second)
        return true;
    }
    return false;
  };
  // The ranges are reused as long as they hold the real setter, so normally only the first call
  // walks the loaded objects. After a walk without a match the list is empty and the next call
  // tries again.
  if (!library || !holds(*library, real)) {
    delete library;
    library = new LibraryRanges();
    library->probe = real;
    dl_iterate_phdr(&CollectRanges, library);
  }
  return holds(*library, caller);
}

// The state for a setter's call on |isolate|, or null when the call must
// pass straight through (another thread, or another isolate once routing
// started).
RoutingState* StateFor(v8::Isolate* isolate) {
  // Must come before State(), which other threads may not touch.
  if (!OnMainThread())
    return nullptr;
  RoutingState& state = State();
  // Also true on the first call, when the stored isolate is still null.
  if (state.isolate != isolate) {
    if (state.callbacks.routed)
      return nullptr;
    // A new main-thread isolate before any routing: record for it instead.
    delete state.node_message_data;
    // Starts from empty slots, so callbacks recorded for the earlier isolate can never run for the
    // new one. The data handle is deleted just before, since this assignment would lose the
    // pointer to it.
    state = RoutingState();
    state.isolate = isolate;
  }
  return &state;
}

bool IsPage(v8::Local<v8::Context> context) {
  const RoutingState& state = State();
  // The order matters: the predicate never sees an empty context. An empty context, or a missing
  // predicate, counts as Node's side.
  return !context.IsEmpty() && state.is_page && state.is_page(context);
}

// Answers an import() that nobody handles with a rejected promise, so the script gets an error it
// can catch.
v8::MaybeLocal<v8::Promise> RejectedImport(v8::Local<v8::Context> context,
                                           v8::Local<v8::String> specifier) {
  v8::Isolate* isolate = context->GetIsolate();
  // The promise must outlive the handles made here, hence the escapable scope.
  v8::EscapableHandleScope handle_scope(isolate);
  v8::Local<v8::Promise::Resolver> resolver;
  if (!v8::Promise::Resolver::New(context).ToLocal(&resolver))
    return v8::MaybeLocal<v8::Promise>();
  // Built from the inside out: the specifier "fs" gives "Cannot import module 'fs': modules are
  // not available here".
  v8::Local<v8::String> text = v8::String::Concat(
      isolate,
      v8::String::NewFromUtf8Literal(isolate, "Cannot import module '"),
      v8::String::Concat(isolate, specifier,
                         v8::String::NewFromUtf8Literal(
                             isolate, "': modules are not available here")));
  (void)resolver->Reject(context, v8::Exception::TypeError(text));
  return handle_scope.Escape(resolver->GetPromise());
}

// The routers V8 calls on the routed isolate.

void RoutePromiseReject(v8::PromiseRejectMessage message) {
  v8::Local<v8::Promise> promise = message.GetPromise();
  v8::Isolate* isolate = promise->GetIsolate();
  v8::HandleScope handle_scope(isolate);
  // Every event of one promise goes to one side: its creation context's.
  v8::Local<v8::Context> context;
  // A promise may have no creation context any more. The current context then decides, and if
  // there is none either, the context stays empty and the event goes to Node.
  if (!promise->GetCreationContext().ToLocal(&context) && isolate->InContext())
    context = isolate->GetCurrentContext();
  const RecordedIsolateCallbacks& callbacks = State().callbacks;
  v8::PromiseRejectCallback callback =
      IsPage(context) ? callbacks.page_reject : callbacks.node_reject;
  // With no callback on the chosen side the event is dropped; it is never offered to the other
  // side.
  if (callback)
    callback(message);
}

v8::MaybeLocal<v8::Promise> RouteImport(
    v8::Local<v8::Context> context,
    v8::Local<v8::Data> host_defined_options,
    v8::Local<v8::Value> resource_name,
    v8::Local<v8::String> specifier,
    v8::Local<v8::FixedArray> import_assertions) {
  const RoutingState& state = State();
  v8::HostImportModuleDynamicallyCallback callback =
      state.callbacks.node_import;
  // A page never falls through to Node's callback: it gets the page engine's, else the fallback,
  // else a rejection.
  if (IsPage(context)) {
    callback = state.callbacks.page_import ? state.callbacks.page_import
                                           : state.page_import_fallback;
  }
  if (!callback)
    return RejectedImport(context, specifier);
  return callback(context, host_defined_options, resource_name, specifier,
                  import_assertions);
}

void RouteImportMeta(v8::Local<v8::Context> context,
                     v8::Local<v8::Module> module,
                     v8::Local<v8::Object> meta) {
  const RecordedIsolateCallbacks& callbacks = State().callbacks;
  v8::HostInitializeImportMetaObjectCallback callback =
      IsPage(context) ? callbacks.page_import_meta : callbacks.node_import_meta;
  // Without a callback import.meta is left as V8 passed it in.
  if (callback)
    callback(context, module, meta);
}

v8::MaybeLocal<v8::Value> RouteStackTrace(v8::Local<v8::Context> context,
                                          v8::Local<v8::Value> error,
                                          v8::Local<v8::Array> sites) {
  const RecordedIsolateCallbacks& callbacks = State().callbacks;
  v8::PrepareStackTraceCallback callback =
      IsPage(context) ? callbacks.page_stack : callbacks.node_stack;
  // V8 knows only the router, so the formatting it would do without a callback has to be supplied
  // here.
  if (!callback)
    return DefaultStackTrace(context, error, sites);
  return callback(context, error, sites);
}

bool RouteWasmCodeGeneration(v8::Local<v8::Context> context,
                             v8::Local<v8::String> source) {
  const RecordedIsolateCallbacks& callbacks = State().callbacks;
  v8::AllowWasmCodeGenerationCallback callback =
      IsPage(context) ? callbacks.page_wasm : callbacks.node_wasm;
  // No callback means allowed, the opposite of the rule for code from strings below.
  return !callback || callback(context, source);
}

v8::ModifyCodeGenerationFromStringsResult RouteCodeGeneration(
    v8::Local<v8::Context> context,
    v8::Local<v8::Value> source,
    bool is_code_like) {
  const RecordedIsolateCallbacks& callbacks = State().callbacks;
  v8::ModifyCodeGenerationFromStringsCallback2 callback =
      IsPage(context) ? callbacks.page_codegen : callbacks.node_codegen;
  // V8 asks only contexts that refuse code from strings; without a
  // callback the refusal stands.
  if (!callback)
    return {false, v8::MaybeLocal<v8::String>()};
  return callback(context, source, is_code_like);
}

// Node's message listener hears only errors of its own contexts: pages
// report theirs through the page engine's listener.
void RouteMessage(v8::Local<v8::Message> message, v8::Local<v8::Value> data) {
  // The listener signature carries no isolate, so it is taken from the thread.
  v8::Isolate* isolate = v8::Isolate::GetCurrent();
  v8::HandleScope handle_scope(isolate);
  // The message is judged by the context that was entered or, while a microtask runs, by the
  // microtask's context.
  v8::Local<v8::Context> entered = isolate->GetEnteredOrMicrotaskContext();
  v8::MessageCallback listener = State().callbacks.node_message_listener;
  if (listener && !IsPage(entered))
    listener(message, data);
}

// The real setters.

#define QV_REAL_SETTER(name, type, mangled)                                 \
  using name##Fn = void (*)(v8::Isolate*, type);                            \
  name##Fn Real##name() {                                                   \
    static name##Fn real = reinterpret_cast<name##Fn>(RealSymbol(mangled)); \
    return real;                                                            \
  }

// Each use defines a function that looks its symbol up once and keeps it in a static. The setters
// are non-virtual members, whose this pointer travels as the first argument, so they can be called
// as plain functions taking the isolate. The cast checks nothing: the callback type and the
// mangled name must be changed together. The name spells out the parameter types, which is also
// what tells the two dynamic import overloads apart.
QV_REAL_SETTER(SetPromiseRejectCallback,
               v8::PromiseRejectCallback,
               "_ZN2v87Isolate24SetPromiseRejectCallbackEPFvNS_"
               "20PromiseRejectMessageEE")
QV_REAL_SETTER(SetHostImportModuleDynamicallyCallback,
               v8::HostImportModuleDynamicallyCallback,
               "_ZN2v87Isolate38SetHostImportModuleDynamicallyCallbackEPFNS_"
               "10MaybeLocalINS_7PromiseEEENS_5LocalINS_7ContextEEENS4_INS_"
               "4DataEEENS4_INS_5ValueEEENS4_INS_6StringEEENS4_INS_"
               "10FixedArrayEEEE")
QV_REAL_SETTER(SetHostImportModuleDynamicallyCallbackOld,
               v8::HostImportModuleDynamicallyWithImportAssertionsCallback,
               "_ZN2v87Isolate38SetHostImportModuleDynamicallyCallbackEPFNS_"
               "10MaybeLocalINS_7PromiseEEENS_5LocalINS_7ContextEEENS4_INS_"
               "14ScriptOrModuleEEENS4_INS_6StringEEENS4_INS_10FixedArrayEEEE")
QV_REAL_SETTER(
    SetHostInitializeImportMetaObjectCallback,
    v8::HostInitializeImportMetaObjectCallback,
    "_ZN2v87Isolate41SetHostInitializeImportMetaObjectCallbackEPFvNS_"
    "5LocalINS_7ContextEEENS1_INS_6ModuleEEENS1_INS_6ObjectEEEE")
QV_REAL_SETTER(
    SetPrepareStackTraceCallback,
    v8::PrepareStackTraceCallback,
    "_ZN2v87Isolate28SetPrepareStackTraceCallbackEPFNS_10MaybeLocalINS_"
    "5ValueEEENS_5LocalINS_7ContextEEENS4_IS2_EENS4_INS_5ArrayEEEE")
QV_REAL_SETTER(SetAllowWasmCodeGenerationCallback,
               v8::AllowWasmCodeGenerationCallback,
               "_ZN2v87Isolate34SetAllowWasmCodeGenerationCallbackEPFbNS_"
               "5LocalINS_7ContextEEENS1_INS_6StringEEEE")
QV_REAL_SETTER(
    SetModifyCodeGenerationFromStringsCallback,
    v8::ModifyCodeGenerationFromStringsCallback2,
    "_ZN2v87Isolate42SetModifyCodeGenerationFromStringsCallbackEPFNS_"
    "37ModifyCodeGenerationFromStringsResultENS_5LocalINS_"
    "7ContextEEENS2_INS_5ValueEEEbE")

#undef QV_REAL_SETTER

using AddMessageListenerWithErrorLevelFn = bool (*)(v8::Isolate*,
                                                    v8::MessageCallback,
                                                    int,
                                                    v8::Local<v8::Value>);
// Written out because the macro covers only setters that return void and take one argument.
AddMessageListenerWithErrorLevelFn RealAddMessageListenerWithErrorLevel() {
  static auto real = reinterpret_cast<AddMessageListenerWithErrorLevelFn>(
      RealSymbol("_ZN2v87Isolate32AddMessageListenerWithErrorLevelEPFvNS_"
                 "5LocalINS_7MessageEEENS1_INS_5ValueEEEEiS5_"));
  return real;
}

using RemoveMessageListenersFn = void (*)(v8::Isolate*, v8::MessageCallback);
// RouteIsolateCallbacks() needs this to take out a listener that was registered before routing
// began.
RemoveMessageListenersFn RealRemoveMessageListeners() {
  static auto real = reinterpret_cast<RemoveMessageListenersFn>(
      RealSymbol("_ZN2v87Isolate22RemoveMessageListenersEPFvNS_5LocalINS_"
                 "7MessageEEENS1_INS_5ValueEEEE"));
  return real;
}

// Records |callback| as Node's or the page engine's and installs what V8
// must call: the router once routing started, else the callback itself.
template <typename Callback, typename Real>
void Record(v8::Isolate* isolate,
            Callback callback,
            Callback router,
            Callback RecordedIsolateCallbacks::*node_slot,
            Callback RecordedIsolateCallbacks::*page_slot,
            const void* caller,
            Real real) {
  RoutingState* state = StateFor(isolate);
  // A router must never land in a slot, or it would look itself up and call itself for ever.
  if (!state || callback == router) {
    real(isolate, callback);
    return;
  }
  // The real setter's own address serves as the probe that identifies the library.
  const bool from_node =
      CalledFromLibrary(caller, reinterpret_cast<const void*>(real));
  // Null is recorded like any other value, which clears that side's slot only.
  state->callbacks.*(from_node ? node_slot : page_slot) = callback;
  // The router stays installed even when the callback is null, because the other side may still
  // have one.
  real(isolate, state->callbacks.routed ? router : callback);
}

}  // namespace

void RouteIsolateCallbacks(v8::Isolate* isolate,
                           PageContextPredicate is_page,
                           PageImportFallback page_import_fallback) {
  if (!OnMainThread() || !isolate) {
    LOG(ERROR) << "Isolate callbacks are routed on the main thread only";
    return;
  }
  // If this isolate has no recorded callbacks yet and nothing is routed, this starts an empty
  // state for it.
  RoutingState* state = StateFor(isolate);
  if (!state) {
    LOG(ERROR) << "Another isolate's callbacks are routed already";
    return;
  }
  // Set before the check for earlier routing, so that a repeated call still swaps the predicate
  // and the fallback.
  state->is_page = is_page;
  state->page_import_fallback = page_import_fallback;
  if (state->callbacks.routed)
    return;
  // From here on Record() installs routers, and StateFor() turns other isolates away.
  state->callbacks.routed = true;
  // The routers go in for all six hooks, even where both slots are empty, since a callback may be
  // recorded later.
  RealSetPromiseRejectCallback()(isolate, &RoutePromiseReject);
  RealSetHostImportModuleDynamicallyCallback()(isolate, &RouteImport);
  RealSetHostInitializeImportMetaObjectCallback()(isolate, &RouteImportMeta);
  RealSetPrepareStackTraceCallback()(isolate, &RouteStackTrace);
  RealSetAllowWasmCodeGenerationCallback()(isolate, &RouteWasmCodeGeneration);
  RealSetModifyCodeGenerationFromStringsCallback()(isolate,
                                                   &RouteCodeGeneration);
  // With no listener recorded yet there is nothing to swap; AddMessageListenerWithErrorLevel()
  // wraps one that arrives later.
  if (v8::MessageCallback listener = state->callbacks.node_message_listener) {
    v8::HandleScope handle_scope(isolate);
    // Without the removal Node's listener would stay registered beside the router, hearing its own
    // errors twice and pages' errors as well.
    RealRemoveMessageListeners()(isolate, listener);
    v8::Local<v8::Value> data = state->node_message_data
                                    ? state->node_message_data->Get(isolate)
                                    : v8::Local<v8::Value>();
    RealAddMessageListenerWithErrorLevel()(isolate, &RouteMessage,
                                           state->node_message_levels, data);
  }
}

// For an error that reads "Error: x" and one site "f (a.js:1:2)", the result is "Error: x", a line
// break, four spaces and "at f (a.js:1:2)". With no sites it is the error's text alone.
v8::MaybeLocal<v8::Value> DefaultStackTrace(v8::Local<v8::Context> context,
                                            v8::Local<v8::Value> error,
                                            v8::Local<v8::Array> sites) {
  v8::Isolate* isolate = context->GetIsolate();
  v8::EscapableHandleScope handle_scope(isolate);
  v8::Local<v8::String> text;
  // Converting to a string can run script and throw; the empty result leaves that exception to the
  // caller.
  if (!error->ToString(context).ToLocal(&text))
    return v8::MaybeLocal<v8::Value>();
  v8::Local<v8::String> at =
      v8::String::NewFromUtf8Literal(isolate, "\n    at ");
  for (uint32_t i = 0; i < sites->Length(); ++i) {
    v8::Local<v8::Value> site;
    v8::Local<v8::String> line;
    if (!sites->Get(context, i).ToLocal(&site) ||
        !site->ToString(context).ToLocal(&line)) {
      // One failing site gives up the whole trace; no partial text is returned.
      return v8::MaybeLocal<v8::Value>();
    }
    text = v8::String::Concat(isolate, v8::String::Concat(isolate, text, at),
                              line);
  }
  return handle_scope.Escape(text);
}

RecordedIsolateCallbacks GetRecordedIsolateCallbacks(v8::Isolate* isolate) {
  // The thread is tested first so that other threads never read the state. They, and callers
  // asking about another isolate, get a default value with routed false and every slot null.
  if (!OnMainThread() || State().isolate != isolate)
    return RecordedIsolateCallbacks();
  // Returned by value, so the caller holds a snapshot that later setter calls do not change.
  return State().callbacks;
}

}  // namespace qv

// The interposed setters. They stay out of line so that the caller's
// address is the real caller's.
namespace v8 {

// The return address is read in the setter itself. Read inside Record(), it could point into this
// executable, and Node's callbacks would then be filed as the page engine's.
__attribute__((noinline)) void Isolate::SetPromiseRejectCallback(
    PromiseRejectCallback callback) {
  qv::Record(this, callback, &qv::RoutePromiseReject,
             &qv::RecordedIsolateCallbacks::node_reject,
             &qv::RecordedIsolateCallbacks::page_reject,
             __builtin_return_address(0), qv::RealSetPromiseRejectCallback());
}

// Once routed, clearing the page engine's callback makes pages use the fallback given to
// RouteIsolateCallbacks().
__attribute__((noinline)) void Isolate::SetHostImportModuleDynamicallyCallback(
    HostImportModuleDynamicallyCallback callback) {
  qv::Record(this, callback, &qv::RouteImport,
             &qv::RecordedIsolateCallbacks::node_import,
             &qv::RecordedIsolateCallbacks::page_import,
             __builtin_return_address(0),
             qv::RealSetHostImportModuleDynamicallyCallback());
}

// The deprecated form cannot be routed: on the routed isolate it is
// refused (neither Node 18 nor the page engine uses it).
__attribute__((noinline)) void Isolate::SetHostImportModuleDynamicallyCallback(
    HostImportModuleDynamicallyWithImportAssertionsCallback callback) {
  // The thread is tested before State() is read; calls from other threads go straight to the real
  // setter.
  if (qv::OnMainThread() && qv::State().isolate == this &&
      qv::State().callbacks.routed) {
    LOG(ERROR) << "The ScriptOrModule form of the dynamic import callback "
                  "cannot be routed; ignored";
    return;
  }
  // Nothing is recorded on this path, so a callback set here before routing is replaced when
  // RouteImport is installed.
  qv::RealSetHostImportModuleDynamicallyCallbackOld()(this, callback);
}

// The two sides are independent: a page engine callback set here leaves Node's import.meta set-up
// in place for Node's contexts once routing is on.
__attribute__((noinline)) void
Isolate::SetHostInitializeImportMetaObjectCallback(
    HostInitializeImportMetaObjectCallback callback) {
  qv::Record(this, callback, &qv::RouteImportMeta,
             &qv::RecordedIsolateCallbacks::node_import_meta,
             &qv::RecordedIsolateCallbacks::page_import_meta,
             __builtin_return_address(0),
             qv::RealSetHostInitializeImportMetaObjectCallback());
}

// Once routed, null from one side gives that side's contexts the DefaultStackTrace() format, not
// the other side's formatter.
__attribute__((noinline)) void Isolate::SetPrepareStackTraceCallback(
    PrepareStackTraceCallback callback) {
  qv::Record(this, callback, &qv::RouteStackTrace,
             &qv::RecordedIsolateCallbacks::node_stack,
             &qv::RecordedIsolateCallbacks::page_stack,
             __builtin_return_address(0),
             qv::RealSetPrepareStackTraceCallback());
}

// Once routed, null from one side permits Wasm compilation in that side's contexts and leaves the
// other side's rule alone.
__attribute__((noinline)) void Isolate::SetAllowWasmCodeGenerationCallback(
    AllowWasmCodeGenerationCallback callback) {
  qv::Record(this, callback, &qv::RouteWasmCodeGeneration,
             &qv::RecordedIsolateCallbacks::node_wasm,
             &qv::RecordedIsolateCallbacks::page_wasm,
             __builtin_return_address(0),
             qv::RealSetAllowWasmCodeGenerationCallback());
}

// Once routed, null from one side means refusal for those of its contexts that V8 asks about.
__attribute__((noinline)) void
Isolate::SetModifyCodeGenerationFromStringsCallback(
    ModifyCodeGenerationFromStringsCallback2 callback) {
  qv::Record(this, callback, &qv::RouteCodeGeneration,
             &qv::RecordedIsolateCallbacks::node_codegen,
             &qv::RecordedIsolateCallbacks::page_codegen,
             __builtin_return_address(0),
             qv::RealSetModifyCodeGenerationFromStringsCallback());
}

// Node's message listener (it adds one unless the isolate settings leave
// it out) is wrapped so that it never hears pages' errors.
__attribute__((noinline)) bool Isolate::AddMessageListenerWithErrorLevel(
    MessageCallback listener,
    int message_levels,
    Local<Value> data) {
  auto real = qv::RealAddMessageListenerWithErrorLevel();
  qv::RoutingState* state = qv::StateFor(this);
  // A listener added from outside the library is registered unwrapped, and the router itself is
  // passed on so that it is never recorded as Node's listener.
  if (!state || listener == &qv::RouteMessage ||
      !qv::CalledFromLibrary(__builtin_return_address(0),
                             reinterpret_cast<const void*>(real))) {
    return real(this, listener, message_levels, data);
  }
  // Recorded before routing too, because RouteIsolateCallbacks() needs the listener to remove it
  // and put the router in its place.
  state->callbacks.node_message_listener = listener;
  state->node_message_levels = message_levels;
  // Frees the handle of the previous registration before the pointer is replaced.
  delete state->node_message_data;
  state->node_message_data =
      data.IsEmpty() ? nullptr : new Global<Value>(this, data);
  // V8 hands the data back to RouteMessage(), which passes it on, so the wrapped listener receives
  // what it registered with.
  return real(this, state->callbacks.routed ? &qv::RouteMessage : listener,
              message_levels, data);
}

}  // namespace v8
