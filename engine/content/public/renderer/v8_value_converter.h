// Converts between V8 values and the value tree that IPC messages carry.
//
// FromV8Value: arrays become lists, other objects dictionaries of their own
// enumerable string-keyed properties, numbers with an int32 value integers,
// other numbers doubles, and booleans, strings and null themselves.
// ArrayBuffers and their views become binary values. In objects, members
// whose value is a function, undefined or a symbol are dropped; in arrays
// they become null. The whole conversion fails (null result) for a value
// that has no tree form at the top (undefined, a function, a symbol), for a
// cycle, for nesting deeper than IPC carries, and when reading a property
// throws.
//
// ToV8Value makes fresh objects and arrays in |context|.

#ifndef CONTENT_PUBLIC_RENDERER_V8_VALUE_CONVERTER_H_
#define CONTENT_PUBLIC_RENDERER_V8_VALUE_CONVERTER_H_

#include <memory>

#include "v8.h"

namespace base {
class Value;
}

namespace content {

class V8ValueConverter {
 public:
  // Containers deeper than this below the top value are refused, as IPC
  // refuses them.
  static constexpr int kMaxDepth = 100;

  static std::unique_ptr<V8ValueConverter> create();

  virtual ~V8ValueConverter() = default;

  // Drops object members whose value is null (array elements stay).
  virtual void SetStripNullFromObjects(bool strip) = 0;

  // Null when |value| cannot be converted (see above). |context| must be the
  // context the value is read in; it is entered for the conversion.
  virtual std::unique_ptr<base::Value> FromV8Value(
      v8::Local<v8::Value> value,
      v8::Local<v8::Context> context) const = 0;

  // A null |value| gives JavaScript null.
  virtual v8::Local<v8::Value> ToV8Value(
      const base::Value* value,
      v8::Local<v8::Context> context) const = 0;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_RENDERER_V8_VALUE_CONVERTER_H_
