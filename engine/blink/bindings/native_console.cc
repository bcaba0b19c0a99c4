// Copyright (c) The qv authors.
// The bridge from the page's console to V8's own: each console method of
// the page is a native function that first calls V8's console method of
// the same name (which the script inspector hears, with the caller's stack
// and the arguments as objects), then the engine's method (the text for the
// frame client). Being native, the bridge adds no script frame of its own,
// so the inspector's stack starts at the page's caller.

#include "blink/bindings/natives.h"
#include "blink/bindings/v8_binding.h"
#include "v8-container.h"
#include "v8-exception.h"
#include "v8-function.h"
#include "v8-primitive.h"

namespace blink {

namespace {

using Args = v8::FunctionCallbackInfo<v8::Value>;

v8::Local<v8::Private> BuiltinConsoleKey(v8::Isolate* isolate) {
  return v8::Private::ForApi(isolate, V8String(isolate, "qv:builtinConsole"));
}

// Data: [engine method, V8's method or undefined, V8's console].
void ForwardConsoleCall(const Args& args) {
  v8::Isolate* isolate = args.GetIsolate();
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  v8::Local<v8::Array> data = args.Data().As<v8::Array>();
  std::vector<v8::Local<v8::Value>> argv;
  argv.reserve(args.Length());
  for (int i = 0; i < args.Length(); ++i)
    argv.push_back(args[i]);
  v8::Local<v8::Value> builtin;
  v8::Local<v8::Value> console;
  if (data->Get(context, 1).ToLocal(&builtin) && builtin->IsFunction() &&
      data->Get(context, 2).ToLocal(&console)) {
    // Nothing of the inspector's side reaches the page.
    v8::TryCatch ignored(isolate);
    builtin.As<v8::Function>()
        ->Call(context, console, static_cast<int>(argv.size()), argv.data())
        .IsEmpty();
  }
  v8::Local<v8::Value> method;
  if (!data->Get(context, 0).ToLocal(&method) || !method->IsFunction())
    return;
  v8::Local<v8::Value> result;
  if (method.As<v8::Function>()
          ->Call(context, args.This(), static_cast<int>(argv.size()),
                 argv.data())
          .ToLocal(&result)) {
    args.GetReturnValue().Set(result);
  }
}

// consoleMethod(name, method): the page's console method |name|.
void MakeConsoleMethod(const Args& args) {
  v8::Isolate* isolate = args.GetIsolate();
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  if (args.Length() < 2 || !args[0]->IsString() || !args[1]->IsFunction())
    return;
  v8::Local<v8::Function> method = args[1].As<v8::Function>();
  v8::Local<v8::Value> console = args.Data();
  v8::Local<v8::Value> builtin = v8::Undefined(isolate);
  if (console->IsObject() &&
      !console.As<v8::Object>()->Get(context, args[0]).ToLocal(&builtin)) {
    return;
  }
  v8::Local<v8::Value> items[] = {method, builtin, console};
  v8::Local<v8::Array> data = v8::Array::New(isolate, items, 3);
  v8::Local<v8::Value> length;
  int arity = 0;
  if (method->Get(context, V8String(isolate, "length")).ToLocal(&length) &&
      length->IsInt32()) {
    arity = length.As<v8::Int32>()->Value();
  }
  v8::Local<v8::Function> function;
  if (!v8::Function::New(context, ForwardConsoleCall, data, arity,
                         v8::ConstructorBehavior::kThrow)
           .ToLocal(&function)) {
    return;
  }
  function->SetName(args[0].As<v8::String>());
  args.GetReturnValue().Set(function);
}

}  // namespace

void StashBuiltinConsole(v8::Local<v8::Context> context) {
  v8::Isolate* isolate = context->GetIsolate();
  v8::Local<v8::Value> console;
  if (!context->Global()
           ->Get(context, V8String(isolate, "console"))
           .ToLocal(&console) ||
      !console->IsObject()) {
    return;
  }
  context->Global()
      ->SetPrivate(context, BuiltinConsoleKey(isolate), console)
      .FromMaybe(false);
}

void InstallConsoleNatives(v8::Local<v8::Context> context,
                           v8::Local<v8::Object> native) {
  v8::Isolate* isolate = context->GetIsolate();
  v8::Local<v8::Object> global = context->Global();
  v8::Local<v8::Value> console = v8::Undefined(isolate);
  if (global->HasPrivate(context, BuiltinConsoleKey(isolate))
          .FromMaybe(false)) {
    global->GetPrivate(context, BuiltinConsoleKey(isolate)).ToLocal(&console);
    global->DeletePrivate(context, BuiltinConsoleKey(isolate)).FromMaybe(false);
  }
  v8::Local<v8::Function> make;
  if (!v8::Function::New(context, MakeConsoleMethod, console, 2,
                         v8::ConstructorBehavior::kThrow)
           .ToLocal(&make)) {
    return;
  }
  native->Set(context, V8String(isolate, "consoleMethod"), make).Check();
}

}  // namespace blink
