// Copyright (c) The qv authors.
// Helpers shared by the bindings: string conversion, exceptions and finding
// the frame behind a context.

#ifndef BLINK_BINDINGS_V8_BINDING_H_
#define BLINK_BINDINGS_V8_BINDING_H_

#include <string>

#include "v8-context.h"
#include "v8-exception.h"
#include "v8-function-callback.h"
#include "v8-isolate.h"
#include "v8-local-handle.h"
#include "v8-object.h"
#include "v8-primitive.h"
#include "v8-value.h"

namespace blink {

class WebLocalFrameImpl;

// Internal fields of the native wrappers (Storage, XMLHttpRequest).
enum WrapperField { kWrapperTypeField = 0, kWrapperObjectField = 1 };
constexpr int kWrapperFieldCount = 2;

// Embedder data slot of a page context that holds its ScriptState.
constexpr int kContextScriptStateIndex = 2;

v8::Local<v8::String> V8String(v8::Isolate* isolate, const std::string& text);
std::string ToStdString(v8::Isolate* isolate, v8::Local<v8::Value> value);
// Lossless text for strings a page may fill with lone surrogates (storage
// keys and values): UTF-8 where the string is well formed, a lone surrogate
// as its own three-byte sequence (WTF-8). The pair round-trips every
// JavaScript string, NUL included.
std::string ToWtf8(v8::Isolate* isolate, v8::Local<v8::String> text);
v8::Local<v8::String> Wtf8String(v8::Isolate* isolate, const std::string& text);
// String(value) as script would convert it; empty on an exception.
bool ToStdString(v8::Local<v8::Context> context,
                 v8::Local<v8::Value> value,
                 std::string* out);
// String(object[name]), empty for null and undefined; false on an
// exception.
bool ReadField(v8::Local<v8::Context> context,
               v8::Local<v8::Object> object,
               const char* name,
               std::string* out);

void ThrowTypeError(v8::Isolate* isolate, const std::string& message);
// An Error whose name is |name| ("NotFoundError", "SecurityError", ...).
void ThrowDOMException(v8::Isolate* isolate,
                       const std::string& name,
                       const std::string& message);

// Script results nobody needs (errors were reported by the message
// handler already).
template <typename T>
inline void IgnoreResult(v8::MaybeLocal<T> result) {}

// The frame of the callback's current context (null when detached).
WebLocalFrameImpl* CurrentFrame(v8::Isolate* isolate);
// The frame that made |object| (by its creation context).
WebLocalFrameImpl* FrameOfObject(v8::Local<v8::Object> object);

}  // namespace blink

#endif  // BLINK_BINDINGS_V8_BINDING_H_
