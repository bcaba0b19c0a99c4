// The engine's V8ValueConverter.

#ifndef CONTENT_RENDERER_V8_VALUE_CONVERTER_IMPL_H_
#define CONTENT_RENDERER_V8_VALUE_CONVERTER_IMPL_H_

#include <memory>
#include <vector>

#include "content/public/renderer/v8_value_converter.h"

namespace base {
class DictionaryValue;
class ListValue;
}  // namespace base

namespace content {

class V8ValueConverterImpl : public V8ValueConverter {
 public:
  V8ValueConverterImpl();
  ~V8ValueConverterImpl() override;

  // V8ValueConverter:
  void SetStripNullFromObjects(bool strip) override;
  std::unique_ptr<base::Value> FromV8Value(
      v8::Local<v8::Value> value,
      v8::Local<v8::Context> context) const override;
  v8::Local<v8::Value> ToV8Value(const base::Value* value,
                                 v8::Local<v8::Context> context) const override;

 private:
  // The objects on the path from the top value, to refuse cycles.
  using Path = std::vector<v8::Local<v8::Object>>;

  // Null with |*failed| set when the whole conversion must fail; null
  // without it for a value that has no tree form (dropped or made null by
  // the container).
  std::unique_ptr<base::Value> FromV8ValueImpl(v8::Local<v8::Value> value,
                                               v8::Local<v8::Context> context,
                                               int depth,
                                               Path* path,
                                               bool* failed) const;
  std::unique_ptr<base::Value> FromV8Array(v8::Local<v8::Array> array,
                                           v8::Local<v8::Context> context,
                                           int depth,
                                           Path* path,
                                           bool* failed) const;
  std::unique_ptr<base::Value> FromV8Object(v8::Local<v8::Object> object,
                                            v8::Local<v8::Context> context,
                                            int depth,
                                            Path* path,
                                            bool* failed) const;

  v8::Local<v8::Value> ToV8ValueImpl(v8::Isolate* isolate,
                                     const base::Value* value,
                                     v8::Local<v8::Context> context) const;

  bool strip_null_from_objects_ = false;
};

}  // namespace content

#endif  // CONTENT_RENDERER_V8_VALUE_CONVERTER_IMPL_H_
