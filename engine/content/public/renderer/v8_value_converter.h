// Copyright (c) The qv authors.
// Converts between V8 values and the value tree that IPC messages carry.

#ifndef CONTENT_PUBLIC_RENDERER_V8_VALUE_CONVERTER_H_
#define CONTENT_PUBLIC_RENDERER_V8_VALUE_CONVERTER_H_

#include <memory>

#include "v8.h"

namespace base {
class Value;
}

namespace content {

// Rules of FromV8Value():
// - null -> null; booleans, strings as such; numbers that fit a 32-bit int
//   -> integer, other numbers -> double;
// - arrays -> lists (undefined, functions and cycles become null);
// - other objects -> dictionaries of their own enumerable string-keyed
//   properties (undefined and functions are left out, and nulls too when
//   SetStripNullFromObjects(true));
// - ArrayBuffers and their views -> binary values;
// - undefined, functions, symbols at the top -> no value (null pointer);
// - a value revisited on the current path (a cycle) is dropped as above;
//   nesting deeper than kMaxDepth is cut off the same way.
// ToV8Value() makes plain values, arrays and objects, and an ArrayBuffer
// for binary values, in |context|.
class V8ValueConverter {
 public:
  static constexpr int kMaxDepth = 100;

  static std::unique_ptr<V8ValueConverter> create();

  virtual ~V8ValueConverter() = default;

  virtual void SetStripNullFromObjects(bool strip) = 0;

  virtual v8::Local<v8::Value> ToV8Value(
      const base::Value* value,
      v8::Local<v8::Context> context) const = 0;
  virtual std::unique_ptr<base::Value> FromV8Value(
      v8::Local<v8::Value> value,
      v8::Local<v8::Context> context) const = 0;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_RENDERER_V8_VALUE_CONVERTER_H_
