// Copyright (c) The qv authors.
// Small V8 and page lookups shared by the renderer's script extensions,
// observers and client.

#ifndef SRC_RENDERER_V8_HELPERS_H_
#define SRC_RENDERER_V8_HELPERS_H_

#include <memory>
#include <string>

#include "base/strings/string_piece.h"
#include "v8.h"

namespace base {
class ListValue;
}

namespace content {
class RenderView;
}

namespace qv {

v8::Local<v8::String> V8String(v8::Isolate* isolate, const std::string& text);
// String(value) as UTF-8; "" when it does not convert.
std::string ToUtf8(v8::Isolate* isolate, v8::Local<v8::Value> value);
// Throws a plain Error with |message|.
void ThrowError(v8::Isolate* isolate, const std::string& message);

// The bytes of resource |id| of the loaded qv.pak (they live as long as the
// process); empty without a pack or resource.
base::StringPiece PackResource(int id);

// The render view of the frame of |context| (the Node context stands for
// its window's page, as everywhere in the page engine); null for none.
content::RenderView* ViewForContext(v8::Local<v8::Context> context);

// |value| converted to a list of the value tree in |context|; null when it
// is no array (or does not convert).
std::unique_ptr<base::ListValue> ToList(v8::Local<v8::Context> context,
                                        v8::Local<v8::Value> value);

}  // namespace qv

#endif  // SRC_RENDERER_V8_HELPERS_H_
