// Copyright (c) The qv authors.

#include "blink/bindings/v8_binding.h"

#include <vector>

#include "blink/bindings/script_state.h"
#include "blink/web/web_local_frame_impl.h"
#include "v8-function.h"
#include "v8-template.h"

namespace blink {

// Converts text between std::string and V8 strings, throws errors into script and finds the frame
// behind a context or an object. V8String passes an explicit length, so NULs inside the text
// survive, and its ToLocalChecked aborts if V8 cannot make the string. ToWtf8 and Wtf8String
// mirror each other and have to change together, or stored strings no longer read back the same.
// The helpers that answer false leave the exception pending, so a callback can simply return.
v8::Local<v8::String> V8String(v8::Isolate* isolate, const std::string& text) {
  return v8::String::NewFromUtf8(isolate, text.data(),
                                 v8::NewStringType::kNormal,
                                 static_cast<int>(text.size()))
      .ToLocalChecked();
}

std::string ToStdString(v8::Isolate* isolate, v8::Local<v8::Value> value) {
  // Utf8Value is null when the conversion fails, as when an object's toString throws; the caller
  // then gets an empty string and cannot tell it from real empty text.
  v8::String::Utf8Value utf8(isolate, value);
  return *utf8 ? std::string(*utf8, utf8.length()) : std::string();
}

std::string ToWtf8(v8::Isolate* isolate, v8::Local<v8::String> text) {
  const int length = text->Length();
  std::vector<uint16_t> units(length);
  if (length)
    text->Write(isolate, units.data(), 0, length);
  std::string out;
  out.reserve(length);
  auto put = [&out](uint32_t c) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  };
  for (int i = 0; i < length; ++i) {
    const uint32_t unit = units[i];
    // A high unit followed by a low one is joined into one code point: D83D DE00 gives 0x10000 +
    // (0x3D << 10) + 0x200 = 0x1F600, written as F0 9F 98 80. The i + 1 test keeps a high unit at
    // the end from reading past the buffer.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < length &&
        units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      put(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else {
      // A lone surrogate takes the three-byte form here, D800 becoming ED A0 80.
      put(unit);
    }
  }
  return out;
}

v8::Local<v8::String> Wtf8String(v8::Isolate* isolate,
                                 const std::string& text) {
  std::vector<uint16_t> units;
  // Enough for any input, as no sequence yields more units than it has bytes.
  units.reserve(text.size());
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const size_t size = text.size();
  for (size_t i = 0; i < size;) {
    const uint8_t lead = bytes[i];
    int extra = -1;
    uint32_t c = 0;
    if (lead < 0x80) {
      extra = 0;
      c = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      c = lead & 0x07;
    }
    // extra is tested first, since -1 marks a byte that cannot lead a sequence; the sum then keeps
    // the reads below inside the text.
    bool ok = extra >= 0 && i + extra < size;
    for (int k = 1; ok && k <= extra; ++k) {
      ok = (bytes[i + k] & 0xC0) == 0x80;
      c = (c << 6) | (bytes[i + k] & 0x3F);
    }
    // A value above 0x10FFFF would not fit a surrogate pair. Bad input is skipped one byte at a
    // time, so a cut-off E2 82 yields two U+FFFD.
    if (!ok || c > 0x10FFFF) {
      units.push_back(0xFFFD);  // Never written by ToWtf8.
      ++i;
      continue;
    }
    if (c >= 0x10000) {
      c -= 0x10000;
      units.push_back(static_cast<uint16_t>(0xD800 + (c >> 10)));
      units.push_back(static_cast<uint16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      // Surrogate values are let through, which is what brings a lone one back unchanged.
      units.push_back(static_cast<uint16_t>(c));
    }
    i += extra + 1;
  }
  return v8::String::NewFromTwoByte(isolate, units.data(),
                                    v8::NewStringType::kNormal,
                                    static_cast<int>(units.size()))
      .ToLocalChecked();
}

bool ToStdString(v8::Local<v8::Context> context,
                 v8::Local<v8::Value> value,
                 std::string* out) {
  v8::Local<v8::String> text;
  // There is no TryCatch, so a throwing toString or a Symbol leaves its exception pending for the
  // calling script, and |out| keeps its old value.
  if (!value->ToString(context).ToLocal(&text))
    return false;
  *out = ToStdString(context->GetIsolate(), text);
  return true;
}

bool ReadField(v8::Local<v8::Context> context,
               v8::Local<v8::Object> object,
               const char* name,
               std::string* out) {
  v8::Local<v8::Value> value;
  if (!object->Get(context, V8String(context->GetIsolate(), name))
           .ToLocal(&value))
    return false;
  // Cleared once the read succeeded, so null, undefined or a missing property gives an empty
  // string and true instead of stale text.
  out->clear();
  return value->IsNullOrUndefined() || ToStdString(context, value, out);
}

void ThrowTypeError(v8::Isolate* isolate, const std::string& message) {
  isolate->ThrowException(v8::Exception::TypeError(V8String(isolate, message)));
}

void ThrowDOMException(v8::Isolate* isolate,
                       const std::string& name,
                       const std::string& message) {
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  // A real DOMException of the context when its DOM is there.
  ScriptState* state = context.IsEmpty() ? nullptr : ScriptState::From(context);
  if (state && !state->qv(isolate).IsEmpty()) {
    v8::Local<v8::Object> exception;
    {
      // Thrown after this scope: a throw inside a TryCatch would be caught.
      v8::TryCatch try_catch(isolate);
      v8::Local<v8::Value> constructor;
      v8::Local<v8::Value> argv[] = {V8String(isolate, message),
                                     V8String(isolate, name)};
      if (!state->qv(isolate)
               ->Get(context, V8String(isolate, "DOMException"))
               .ToLocal(&constructor) ||
          !constructor->IsFunction() ||
          !constructor.As<v8::Function>()
               ->NewInstance(context, 2, argv)
               .ToLocal(&exception))
        exception.Clear();
    }
    // Still empty when the lookup or the constructor failed; that error was swallowed above and
    // the plain Error below takes over.
    if (!exception.IsEmpty()) {
      isolate->ThrowException(exception);
      return;
    }
  }
  v8::Local<v8::Value> error = v8::Exception::Error(V8String(isolate, message));
  if (!context.IsEmpty()) {
    // An own property, so it hides the "Error" name inherited from the prototype.
    error.As<v8::Object>()
        ->CreateDataProperty(context, V8String(isolate, "name"),
                             V8String(isolate, name))
        .FromMaybe(false);
  }
  isolate->ThrowException(error);
}

WebLocalFrameImpl* CurrentFrame(v8::Isolate* isolate) {
  // Goes by the running context, while FrameOfObject goes by the one that made the object; the two
  // differ when script of one frame uses an object of another.
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  if (context.IsEmpty())
    return nullptr;
  return WebLocalFrameImpl::FromContext(context);
}

WebLocalFrameImpl* FrameOfObject(v8::Local<v8::Object> object) {
  v8::Local<v8::Context> context;
  if (!object->GetCreationContext().ToLocal(&context))
    return nullptr;
  return WebLocalFrameImpl::FromContext(context);
}

}  // namespace blink
