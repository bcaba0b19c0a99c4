// Copyright (c) The qv authors.
// The natives of layout (core/layout/layout.js): elements are the numbers
// the layout source gave them (core/layout/layout_source.h).
//   layoutInvalidate()        the DOM changed since the last layout
//   layoutEnsure()            lays out now when stale; false: no layout
//   layoutBox(n)              [border x, y, w, h, padding x, y, w, h,
//                              clientLeft, clientTop, scrollWidth,
//                              scrollHeight, offsetParent, naturalWidth,
//                              naturalHeight, then x, y, w, h per client
//                              rect] or null when the element has no box
//   layoutNodeAt(x, y)        the element's number at the point, -1: none
//   layoutStyle(n)            [name, value, ...] computed values, or null
//   layoutViewport()          [width, height] of the frame's viewport
// Each lays the document out first when it is stale.

#include <string>

#include "blink/bindings/natives.h"
#include "blink/bindings/v8_binding.h"
#include "blink/core/layout/frame_layout.h"
#include "blink/web/web_local_frame_impl.h"
#include "v8-primitive.h"

namespace blink {

namespace {

using Args = v8::FunctionCallbackInfo<v8::Value>;

FrameLayout* LaidOut(const Args& args) {
  WebLocalFrameImpl* frame = NativeFrame(args);
  if (!frame)
    return nullptr;
  FrameLayout* layout = frame->layout();
  return layout->Ensure() ? layout : nullptr;
}

int IntArg(const Args& args, int index) {
  if (args.Length() <= index || !args[index]->IsNumber())
    return -1;
  const double value = args[index].As<v8::Number>()->Value();
  if (!(value >= -1e9 && value <= 1e9))
    return -1;
  return static_cast<int>(value);
}

void LayoutInvalidate(const Args& args) {
  if (WebLocalFrameImpl* frame = NativeFrame(args))
    frame->LayoutInvalidated();
}

void LayoutEnsure(const Args& args) {
  args.GetReturnValue().Set(LaidOut(args) != nullptr);
}

void LayoutBox(const Args& args) {
  FrameLayout* layout = LaidOut(args);
  StyledLayout::Box box;
  if (!layout || !layout->styled().BoxOf(IntArg(args, 0), &box)) {
    args.GetReturnValue().SetNull();
    return;
  }
  v8::Isolate* isolate = args.GetIsolate();
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  const int fixed[] = {
      box.border.x,      box.border.y,       box.border.width,
      box.border.height, box.padding.x,      box.padding.y,
      box.padding.width, box.padding.height, box.border_left,
      box.border_top,    box.scroll_width,   box.scroll_height,
      box.offset_parent, box.natural_width,  box.natural_height};
  v8::Local<v8::Array> out = v8::Array::New(isolate);
  uint32_t i = 0;
  auto push = [&](int value) {
    out->Set(context, i++, v8::Integer::New(isolate, value)).FromMaybe(false);
  };
  for (int value : fixed)
    push(value);
  for (const WebRect& rect : box.rects) {
    push(rect.x);
    push(rect.y);
    push(rect.width);
    push(rect.height);
  }
  args.GetReturnValue().Set(out);
}

void LayoutNodeAt(const Args& args) {
  FrameLayout* layout = LaidOut(args);
  const double x = args.Length() > 0 && args[0]->IsNumber()
                       ? args[0].As<v8::Number>()->Value()
                       : -1;
  const double y = args.Length() > 1 && args[1]->IsNumber()
                       ? args[1].As<v8::Number>()->Value()
                       : -1;
  int node = -1;
  if (layout && x >= 0 && y >= 0 && x < 1e9 && y < 1e9)
    node = layout->styled().NodeAt(static_cast<int>(x), static_cast<int>(y));
  args.GetReturnValue().Set(node);
}

void LayoutStyle(const Args& args) {
  FrameLayout* layout = LaidOut(args);
  if (!layout) {
    args.GetReturnValue().SetNull();
    return;
  }
  auto values = layout->styled().ComputedValues(IntArg(args, 0));
  if (values.empty()) {
    args.GetReturnValue().SetNull();
    return;
  }
  v8::Isolate* isolate = args.GetIsolate();
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  v8::Local<v8::Array> out = v8::Array::New(isolate);
  uint32_t i = 0;
  for (const auto& value : values) {
    out->Set(context, i++, V8String(isolate, value.first)).FromMaybe(false);
    out->Set(context, i++, V8String(isolate, value.second)).FromMaybe(false);
  }
  args.GetReturnValue().Set(out);
}

void LayoutViewport(const Args& args) {
  WebLocalFrameImpl* frame = NativeFrame(args);
  const WebSize size = frame ? frame->layout()->CurrentViewport() : WebSize();
  v8::Isolate* isolate = args.GetIsolate();
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  v8::Local<v8::Array> out = v8::Array::New(isolate, 2);
  out->Set(context, 0, v8::Integer::New(isolate, size.width)).FromMaybe(false);
  out->Set(context, 1, v8::Integer::New(isolate, size.height)).FromMaybe(false);
  args.GetReturnValue().Set(out);
}

}  // namespace

void InstallLayoutNatives(v8::Local<v8::Context> context,
                          v8::Local<v8::Object> native) {
  SetNative(context, native, "layoutInvalidate", LayoutInvalidate);
  SetNative(context, native, "layoutEnsure", LayoutEnsure);
  SetNative(context, native, "layoutBox", LayoutBox, 1);
  SetNative(context, native, "layoutNodeAt", LayoutNodeAt, 2);
  SetNative(context, native, "layoutStyle", LayoutStyle, 1);
  SetNative(context, native, "layoutViewport", LayoutViewport);
}

}  // namespace blink
