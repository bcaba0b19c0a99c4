// Copyright (c) The qv authors.

#include "blink/bindings/modulator.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "blink/bindings/natives.h"
#include "blink/bindings/script_state.h"
#include "blink/bindings/v8_binding.h"
#include "blink/bindings/v8_initializer.h"
#include "v8-container.h"
#include "v8-exception.h"
#include "v8-function.h"
#include "v8-isolate.h"
#include "v8-primitive.h"
#include "v8-script.h"

namespace blink {

namespace {

using Args = v8::FunctionCallbackInfo<v8::Value>;

// One loader for the whole process, built on first use. SetNodeModuleLoader overwrites it, and
// NodeAvailable tests its callbacks before anything calls them.
NodeModuleLoader& Loader() {
  static NodeModuleLoader loader;
  return loader;
}

// The modules of one context, by id (1-based). They live as long as the
// context: a document's module map never forgets a module.
class ModuleRegistry : public ScriptState::Data {
 public:
  // What is kept for one module, source text or synthetic. The Global handle keeps the V8 module
  // alive as long as the registry, and |url| is what the import.meta hook receives.
  struct Record {
    v8::Global<v8::Module> module;
    std::string url;
    // Request specifier -> id of the module it resolved to.
    std::map<std::string, int> links;
    // Synthetic modules: the object whose properties are the exports.
    v8::Global<v8::Object> exports;
    // Fixed when the module is created, because V8 accepts values only for export names declared
    // at that moment. EvaluateSynthetic walks this list and not the object's keys at evaluation
    // time.
    std::vector<v8::Global<v8::String>> export_names;
  };

  // The registry of |state|, made on first use and owned by the state from then on. Only the
  // address of |kKey| matters, as a key no other data can share; its value is never read.
  static ModuleRegistry* From(ScriptState* state) {
    static const char kKey = 0;
    auto* registry = static_cast<ModuleRegistry*>(state->GetData(&kKey));
    if (!registry) {
      auto made = std::make_unique<ModuleRegistry>();
      registry = made.get();
      state->SetData(&kKey, std::move(made));
    }
    return registry;
  }

  // For V8's callbacks, which are given only a context. It answers null for a context without a
  // ScriptState or with a failed bootstrap, so each callback has to handle null.
  static ModuleRegistry* FromContext(v8::Local<v8::Context> context) {
    ScriptState* state = ScriptState::From(context);
    return state && !state->bootstrap_failed() ? From(state) : nullptr;
  }

  // Ids are handed out in order and equal the count after the push: the first module gets 1 and
  // sits at index 0, so 0 never names a module. Records are allocated one by one, so the returned
  // pointer stays valid when the vector grows. The url is not checked for duplicates: adding it
  // twice makes two records.
  Record* Add(v8::Isolate* isolate,
              v8::Local<v8::Module> module,
              const std::string& url,
              int* id) {
    records_.push_back(std::make_unique<Record>());
    Record* record = records_.back().get();
    record->module.Reset(isolate, module);
    record->url = url;
    *id = static_cast<int>(records_.size());
    // Identity hashes are not unique, hence a multimap: modules with the same hash each keep their
    // own entry.
    by_hash_.emplace(module->GetIdentityHash(), *id);
    return record;
  }

  // Ids come back from script, so any integer must be expected. With three records, 3 gives
  // records_[2], while 0, -1 and 4 give null.
  Record* Get(int id) {
    return id >= 1 && id <= static_cast<int>(records_.size())
               ? records_[id - 1].get()
               : nullptr;
  }

  // The way back from a V8 module to its record, for callbacks that get the module and not the id.
  // The hash only narrows the search; comparing the handles decides.
  Record* Find(v8::Isolate* isolate, v8::Local<v8::Module> module) {
    auto range = by_hash_.equal_range(module->GetIdentityHash());
    for (auto it = range.first; it != range.second; ++it) {
      Record* record = Get(it->second);
      if (record && record->module.Get(isolate) == module)
        return record;
    }
    return nullptr;
  }

 private:
  std::vector<std::unique_ptr<Record>> records_;
  std::unordered_multimap<int, int> by_hash_;
};

// The record named by argument |index|. A missing state, a missing argument, a value that does not
// convert (taken as 0) and an unknown id all give null, so callers need a single check.
ModuleRegistry::Record* RecordArg(const Args& args, int index) {
  ScriptState* state = NativeState(args);
  if (!state || args.Length() <= index)
    return nullptr;
  int id = args[index]
               ->Int32Value(args.GetIsolate()->GetCurrentContext())
               .FromMaybe(0);
  return ModuleRegistry::From(state)->Get(id);
}

// A promise already rejected with |error|: a dynamic import reports failure through its promise
// instead of throwing. The result is empty only when V8 could not make or reject the promise.
v8::MaybeLocal<v8::Promise> Rejected(v8::Local<v8::Context> context,
                                     v8::Local<v8::Value> error) {
  v8::Local<v8::Promise::Resolver> resolver;
  if (!v8::Promise::Resolver::New(context).ToLocal(&resolver))
    return v8::MaybeLocal<v8::Promise>();
  if (resolver->Reject(context, error).IsNothing())
    return v8::MaybeLocal<v8::Promise>();
  return resolver->GetPromise();
}

// V8's callbacks.

v8::MaybeLocal<v8::Module> ResolveModule(v8::Local<v8::Context> context,
                                         v8::Local<v8::String> specifier,
                                         v8::Local<v8::FixedArray> assertions,
                                         v8::Local<v8::Module> referrer) {
  // V8 calls this synchronously for the requests of a graph while InstantiateModule runs, so
  // nothing can be fetched here. It only looks up what linkModule stored for the referrer, and the
  // key is the specifier's text alone.
  v8::Isolate* isolate = context->GetIsolate();
  ModuleRegistry* registry = ModuleRegistry::FromContext(context);
  ModuleRegistry::Record* from =
      registry ? registry->Find(isolate, referrer) : nullptr;
  std::string text = ToStdString(isolate, specifier);
  if (from) {
    // A stored id that names no module counts as unresolved: linkModule keeps 0 for an id that is
    // not a number, Get(0) is null, and the TypeError below is thrown.
    auto link = from->links.find(text);
    if (ModuleRegistry::Record* to =
            link == from->links.end() ? nullptr : registry->Get(link->second))
      return to->module.Get(isolate);
  }
  // V8 requires a pending exception whenever this callback returns an empty handle.
  ThrowTypeError(isolate, "Failed to resolve module specifier \"" + text +
                              "\" (the module was not fetched).");
  return v8::MaybeLocal<v8::Module>();
}

v8::MaybeLocal<v8::Value> EvaluateSynthetic(v8::Local<v8::Context> context,
                                            v8::Local<v8::Module> module) {
  // Runs when V8 evaluates a synthetic module, and copies the current value of each declared name
  // into the module. Later changes to the exports object do not reach importers.
  v8::Isolate* isolate = context->GetIsolate();
  ModuleRegistry* registry = ModuleRegistry::FromContext(context);
  ModuleRegistry::Record* record =
      registry ? registry->Find(isolate, module) : nullptr;
  // |exports| is empty once a snapshot has been taken, so the values can be read out only once.
  if (!record || record->exports.IsEmpty()) {
    ThrowTypeError(isolate, "The module has no exports to give.");
    return v8::MaybeLocal<v8::Value>();
  }
  v8::Local<v8::Object> exports = record->exports.Get(isolate);
  for (const auto& name : record->export_names) {
    v8::Local<v8::Value> value;
    // Get can run a getter of the exports object. If that throws, evaluation stops here and the
    // exception stays pending for V8.
    if (!exports->Get(context, name.Get(isolate)).ToLocal(&value) ||
        module->SetSyntheticModuleExport(isolate, name.Get(isolate), value)
            .IsNothing()) {
      return v8::MaybeLocal<v8::Value>();
    }
  }
  // The snapshot is taken: the exports object is no longer needed.
  record->exports.Reset();
  // The work is already done, but V8 expects evaluation steps to return a promise, so an already
  // resolved one is returned.
  v8::Local<v8::Promise::Resolver> resolver;
  if (!v8::Promise::Resolver::New(context).ToLocal(&resolver))
    return v8::MaybeLocal<v8::Value>();
  if (resolver->Resolve(context, v8::Undefined(isolate)).IsNothing())
    return v8::MaybeLocal<v8::Value>();
  return resolver->GetPromise();
}

// The `type` import assertion of a request ('' when none).
v8::Local<v8::String> AssertedType(v8::Local<v8::Context> context,
                                   v8::Local<v8::FixedArray> assertions,
                                   int stride) {
  v8::Isolate* isolate = context->GetIsolate();
  if (assertions.IsEmpty())
    return v8::String::Empty(isolate);
  // V8 gives assertions as one flat array. A static import has key, value and source offset for
  // each (stride 3), a dynamic import() only key and value (stride 2). With stride 3 the keys are
  // at 0, 3, 6; a wrong stride would read offsets or values as keys.
  for (int i = 0; i + 1 < assertions->Length(); i += stride) {
    v8::Local<v8::Data> key = assertions->Get(context, i);
    v8::Local<v8::Data> value = assertions->Get(context, i + 1);
    if (key->IsValue() && value->IsValue() && key.As<v8::Value>()->IsString() &&
        value.As<v8::Value>()->IsString() &&
        ToStdString(isolate, key.As<v8::Value>()) == "type") {
      return value.As<v8::String>();
    }
  }
  return v8::String::Empty(isolate);
}

// Called by V8 for each import() expression. The loading itself is left to the script hook
// "importModule"; this function passes on the specifier, the importing script's name and the
// asserted type, and makes sure that V8 gets a promise back.
v8::MaybeLocal<v8::Promise> ImportModuleDynamically(
    v8::Local<v8::Context> context,
    v8::Local<v8::Data> host_defined_options,
    v8::Local<v8::Value> resource_name,
    v8::Local<v8::String> specifier,
    v8::Local<v8::FixedArray> import_assertions) {
  v8::Isolate* isolate = context->GetIsolate();
  v8::EscapableHandleScope handles(isolate);
  ScriptState* state = ScriptState::From(context);
  if (!state || state->bootstrap_failed()) {
    return handles.EscapeMaybe(Rejected(
        context, v8::Exception::TypeError(V8String(
                     isolate, "Modules are not available in this context."))));
  }
  v8::Local<v8::Value> argv[] = {specifier,
                                 resource_name.IsEmpty()
                                     ? v8::Undefined(isolate).As<v8::Value>()
                                     : resource_name,
                                 AssertedType(context, import_assertions, 2)};
  v8::Local<v8::Value> result;
  // A hook that fails and a hook that returns something other than a promise are treated alike,
  // since V8 can use nothing but a promise here.
  if (!state->CallHook("importModule", 3, argv).ToLocal(&result) ||
      !result->IsPromise()) {
    return handles.EscapeMaybe(
        Rejected(context, v8::Exception::TypeError(V8String(
                              isolate, "The module could not be imported."))));
  }
  return handles.Escape(result.As<v8::Promise>());
}

void InitializeImportMeta(v8::Local<v8::Context> context,
                          v8::Local<v8::Module> module,
                          v8::Local<v8::Object> meta) {
  v8::Isolate* isolate = context->GetIsolate();
  v8::HandleScope handles(isolate);
  ScriptState* state = ScriptState::From(context);
  ModuleRegistry* registry = ModuleRegistry::FromContext(context);
  ModuleRegistry::Record* record =
      registry ? registry->Find(isolate, module) : nullptr;
  // A record exists only if FromContext found a state whose bootstrap succeeded, so |state| needs
  // no null check of its own below. A module not in the registry keeps its import.meta as V8 made
  // it.
  if (!record)
    return;
  v8::Local<v8::Value> argv[] = {meta, V8String(isolate, record->url)};
  (void)state->CallHook("initializeImportMeta", 2, argv);
}

// The natives.

// compileModule(source, url, line) -> {id, requests: [[specifier, type,
// line], ...]}; throws the SyntaxError of a source that does not parse.
void CompileModule(const Args& args) {
  v8::Isolate* isolate = args.GetIsolate();
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  ScriptState* state = NativeState(args);
  std::string url;
  v8::Local<v8::String> source;
  if (!state || args.Length() < 2 ||
      !args[0]->ToString(context).ToLocal(&source) ||
      !ToStdString(context, args[1], &url)) {
    return;
  }
  int line = args.Length() > 2 ? args[2]->Int32Value(context).FromMaybe(1) : 1;
  // The final true marks the origin as a module, which CompileModule insists on. The url becomes
  // the resource name, which V8 hands back as |resource_name| when this module calls import().
  v8::ScriptOrigin origin(isolate, V8String(isolate, url),
                          line > 1 ? line - 1 : 0, 0, false, -1,
                          v8::Local<v8::Value>(), false, false, true);
  v8::ScriptCompiler::Source compiler_source(source, origin);
  v8::Local<v8::Module> module;
  {
    // Covers the compile only; exceptions from later steps go straight to the caller. A
    // termination cannot be continued from, so it is not thrown again.
    v8::TryCatch catcher(isolate);
    if (!v8::ScriptCompiler::CompileModule(isolate, &compiler_source)
             .ToLocal(&module)) {
      if (catcher.HasCaught() && catcher.CanContinue())
        catcher.ReThrow();
      return;
    }
  }
  int id = 0;
  // Registered before script learns the id: ResolveModule and InitializeImportMeta can serve only
  // modules that have a record.
  ModuleRegistry::From(state)->Add(isolate, module, url, &id);
  v8::Local<v8::FixedArray> requests = module->GetModuleRequests();
  v8::Local<v8::Array> list = v8::Array::New(isolate, requests->Length());
  for (int i = 0; i < requests->Length(); ++i) {
    v8::Local<v8::ModuleRequest> request =
        requests->Get(context, i).As<v8::ModuleRequest>();
    v8::Location where =
        module->SourceOffsetToLocation(request->GetSourceOffset());
    v8::Local<v8::Value> entry[] = {
        request->GetSpecifier(),
        AssertedType(context, request->GetImportAssertions(), 3),
        v8::Integer::New(isolate, where.GetLineNumber() + 1)};
    // Data properties: a page's setters on the prototypes never run here.
    if (!list->CreateDataProperty(context, i, v8::Array::New(isolate, entry, 3))
             .FromMaybe(false)) {
      return;
    }
  }
  v8::Local<v8::Object> result = v8::Object::New(isolate);
  if (!result
           ->CreateDataProperty(context, V8String(isolate, "id"),
                                v8::Integer::New(isolate, id))
           .FromMaybe(false) ||
      !result->CreateDataProperty(context, V8String(isolate, "requests"), list)
           .FromMaybe(false)) {
    return;
  }
  args.GetReturnValue().Set(result);
}

// createSyntheticModule(url, exports) -> id: a module whose exports are the
// own enumerable properties of |exports|, read when it is evaluated.
void CreateSyntheticModule(const Args& args) {
  v8::Isolate* isolate = args.GetIsolate();
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  ScriptState* state = NativeState(args);
  std::string url;
  v8::Local<v8::Array> keys;
  // Symbols are left out because export names are strings. Index keys are converted, so a property
  // 0 becomes the export "0" instead of being dropped by the string check below.
  if (!state || args.Length() < 2 || !args[1]->IsObject() ||
      !ToStdString(context, args[0], &url) ||
      !args[1]
           .As<v8::Object>()
           ->GetOwnPropertyNames(context,
                                 static_cast<v8::PropertyFilter>(
                                     v8::ONLY_ENUMERABLE | v8::SKIP_SYMBOLS),
                                 v8::KeyConversionMode::kConvertToString)
           .ToLocal(&keys)) {
    return;
  }
  std::vector<v8::Local<v8::String>> names;
  for (uint32_t i = 0; i < keys->Length(); ++i) {
    v8::Local<v8::Value> key;
    if (!keys->Get(context, i).ToLocal(&key))
      return;
    if (key->IsString())
      names.push_back(key.As<v8::String>());
  }
  // The set of names is final from here on, but no value has been read yet; V8 calls
  // EvaluateSynthetic for those.
  v8::Local<v8::Module> module = v8::Module::CreateSyntheticModule(
      isolate, V8String(isolate, url), names, &EvaluateSynthetic);
  int id = 0;
  ModuleRegistry::Record* record =
      ModuleRegistry::From(state)->Add(isolate, module, url, &id);
  // The object itself is held, not a copy. A property changed before evaluation exports its new
  // value, while one added after this call is not exported.
  record->exports.Reset(isolate, args[1].As<v8::Object>());
  // The local handles end with this call, so the names are kept in Globals until evaluation.
  for (v8::Local<v8::String> name : names)
    record->export_names.emplace_back(isolate, name);
  args.GetReturnValue().Set(id);
}

// linkModule(id, specifiers, ids): what each request resolved to.
void LinkModule(const Args& args) {
  v8::Isolate* isolate = args.GetIsolate();
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  ModuleRegistry::Record* record = RecordArg(args, 0);
  if (!record || args.Length() < 3 || !args[1]->IsArray() ||
      !args[2]->IsArray()) {
    return;
  }
  v8::Local<v8::Array> specifiers = args[1].As<v8::Array>();
  v8::Local<v8::Array> ids = args[2].As<v8::Array>();
  // Pairs are taken up to the shorter list: with three specifiers and two ids, the third stays
  // unlinked and instantiation later fails on it.
  for (uint32_t i = 0; i < specifiers->Length() && i < ids->Length(); ++i) {
    v8::Local<v8::Value> specifier, id;
    std::string text;
    if (!specifiers->Get(context, i).ToLocal(&specifier) ||
        !ids->Get(context, i).ToLocal(&id) ||
        !ToStdString(context, specifier, &text)) {
      return;
    }
    // The id is not checked here, only when ResolveModule looks it up. Linking the same specifier
    // again replaces the earlier id.
    record->links[text] = id->Int32Value(context).FromMaybe(0);
  }
}

// instantiateModule(id): links the graph; throws what linking threw.
void InstantiateModule(const Args& args) {
  v8::Isolate* isolate = args.GetIsolate();
  ModuleRegistry::Record* record = RecordArg(args, 0);
  if (!record)
    return ThrowTypeError(isolate, "No such module.");
  v8::Local<v8::Module> module = record->module.Get(isolate);
  // Linking a module also links its dependencies, so a module reached through another graph may be
  // past this stage already and needs nothing more.
  if (module->GetStatus() != v8::Module::kUninstantiated)
    return;
  // A failure leaves its exception thrown for the caller.
  if (module->InstantiateModule(isolate->GetCurrentContext(), &ResolveModule)
          .IsNothing()) {
    return;
  }
}

// evaluateModule(id) -> the promise of its evaluation.
void EvaluateModule(const Args& args) {
  v8::Isolate* isolate = args.GetIsolate();
  ModuleRegistry::Record* record = RecordArg(args, 0);
  if (!record)
    return ThrowTypeError(isolate, "No such module.");
  v8::Local<v8::Value> result;
  // The module must be instantiated first, as V8's Evaluate demands. For a synthetic module this
  // leads to EvaluateSynthetic. When the result is empty, nothing is returned and V8's exception
  // goes to the caller.
  if (record->module.Get(isolate)
          ->Evaluate(isolate->GetCurrentContext())
          .ToLocal(&result)) {
    args.GetReturnValue().Set(result);
  }
}

// The namespace can be had as soon as the module is linked, even before evaluation, when its
// exports may still be uninitialised.
void ModuleNamespace(const Args& args) {
  v8::Isolate* isolate = args.GetIsolate();
  ModuleRegistry::Record* record = RecordArg(args, 0);
  if (!record)
    return ThrowTypeError(isolate, "No such module.");
  v8::Local<v8::Module> module = record->module.Get(isolate);
  // V8's status values rise through a module's life, so this turns away unlinked modules and ones
  // still being linked, but lets evaluated and failed ones through.
  if (module->GetStatus() < v8::Module::kInstantiated)
    return ThrowTypeError(isolate, "The module is not linked.");
  args.GetReturnValue().Set(module->GetModuleNamespace());
}

// reportModuleError(error): reports as an uncaught error (window "error",
// else the console), at the place the error names: a syntax error's own
// line, or where it was thrown.
void ReportModuleError(const Args& args) {
  v8::Isolate* isolate = args.GetIsolate();
  if (!NativeFrame(args) || args.Length() < 1)
    return;
  // The message is built from the error value, since the throw itself is long over and no TryCatch
  // holds it. V8 takes the place from the error's own stack when it has one.
  v8::Local<v8::Message> message =
      v8::Exception::CreateMessage(isolate, args[0]);
  V8Initializer::MessageHandlerInMainThread(message, args[0]);
}

// Both callbacks must be set before the loader is asked about this context. ImportNode relies on
// that when it calls |import| without another test.
bool NodeAvailable(v8::Local<v8::Context> context) {
  const NodeModuleLoader& loader = Loader();
  return loader.available && loader.import && loader.available(context);
}

void NodeModulesAvailable(const Args& args) {
  args.GetReturnValue().Set(
      NativeState(args) &&
      NodeAvailable(args.GetIsolate()->GetCurrentContext()));
}

// importNode(specifier, referrer) -> a promise of Node's namespace.
void ImportNode(const Args& args) {
  v8::Isolate* isolate = args.GetIsolate();
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  v8::Local<v8::String> specifier;
  // Tested again here, so script that did not ask nodeModulesAvailable first gets a TypeError
  // instead of a call into an unset loader.
  if (!NativeState(args) || !NodeAvailable(context)) {
    return ThrowTypeError(isolate,
                          "Node's modules are not available in this page.");
  }
  if (args.Length() < 1 || !args[0]->ToString(context).ToLocal(&specifier))
    return;
  v8::Local<v8::Value> referrer =
      args.Length() > 1 ? args[1] : v8::Undefined(isolate).As<v8::Value>();
  v8::Local<v8::Promise> promise;
  if (Loader().import(context, specifier, referrer).ToLocal(&promise))
    args.GetReturnValue().Set(promise);
}

}  // namespace

// V8 holds one of each callback per isolate, shared by all its contexts, which is why the
// callbacks look up their registry from the context they are given.
void InstallModuleCallbacks(v8::Isolate* isolate) {
  isolate->SetHostImportModuleDynamicallyCallback(&ImportModuleDynamically);
  isolate->SetHostInitializeImportMetaObjectCallback(&InitializeImportMeta);
}

// Script has to call these in order: compileModule or createSyntheticModule for an id, linkModule
// for each module with requests, then instantiateModule, evaluateModule and, for the exports,
// moduleNamespace.
void InstallModuleNatives(v8::Local<v8::Context> context,
                          v8::Local<v8::Object> native) {
  SetNative(context, native, "compileModule", CompileModule, 3);
  SetNative(context, native, "createSyntheticModule", CreateSyntheticModule, 2);
  SetNative(context, native, "linkModule", LinkModule, 3);
  SetNative(context, native, "instantiateModule", InstantiateModule, 1);
  SetNative(context, native, "evaluateModule", EvaluateModule, 1);
  SetNative(context, native, "moduleNamespace", ModuleNamespace, 1);
  SetNative(context, native, "reportModuleError", ReportModuleError, 1);
  SetNative(context, native, "nodeModulesAvailable", NodeModulesAvailable, 0);
  SetNative(context, native, "importNode", ImportNode, 2);
}

// Replaces both callbacks together, for every context in the process. Availability is not cached
// here, so the next call already uses the new loader.
void SetNodeModuleLoader(const NodeModuleLoader& loader) {
  Loader() = loader;
}

}  // namespace blink
