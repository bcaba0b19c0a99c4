// Copyright (c) The qv authors.
// Location: the parts of the frame's URL, and navigation by assignment.

#include "blink/bindings/v8_binding.h"
#include "blink/bindings/v8_per_isolate_data.h"
#include "blink/bindings/v8_window.h"
#include "blink/public/web/web_kit.h"
#include "blink/web/document_record.h"
#include "blink/web/web_local_frame_impl.h"
#include "url/url_replacements.h"
#include "v8-container.h"
#include "v8-function.h"
#include "v8-script.h"
#include "v8-template.h"

namespace blink {

namespace {

using Args = v8::FunctionCallbackInfo<v8::Value>;

// Implements the page's location object and navigation started by script. CreateLocationTemplate
// puts accessors and methods on a prototype, and GetLocation makes one object per frame from it
// and keeps it on that frame. The read accessors share PartGetter, which learns from its callback
// data which of these parts to cut from the document's URL. Writes to href, calls of assign and
// replace, and assignment to document.location meet in NavigateFromScript, which chooses between a
// move within the page and a scheduled load. The hash and search setters build their URL
// themselves.
enum Part {
  kHref,
  kProtocol,
  kHost,
  kHostname,
  kPort,
  kPathname,
  kSearch,
  kHash,
  kOrigin
};

// The frame comes from the isolate's current context, not from args.This(). A result that is not
// null has a document and is not detached, so callers use GetDocument() without a test.
WebLocalFrameImpl* FrameOf(const Args& args) {
  WebLocalFrameImpl* frame = CurrentFrame(args.GetIsolate());
  return frame && frame->GetDocument() && !frame->detached() ? frame : nullptr;
}

// Delimiters belong to the result only when there is something to delimit: a query of "q=1" gives
// "?q=1", while a URL ending in a bare "?" gives an empty string. The same holds for "#".
std::string PartOf(const GURL& url, Part part) {
  switch (part) {
    case kHref:
      return url.possibly_invalid_spec();
    case kProtocol:
      return url.scheme() + ":";
    case kHost:
      // The port is added only when the URL carries one: host "a" with port 8080 gives "a:8080",
      // otherwise just "a".
      return url.has_port() ? url.host() + ":" + url.port() : url.host();
    case kHostname:
      return url.host();
    case kPort:
      return url.port();
    case kPathname:
      return url.has_path() ? url.path() : std::string();
    case kSearch:
      return url.has_query() && !url.query().empty() ? "?" + url.query()
                                                     : std::string();
    case kHash:
      return url.has_ref() && !url.ref().empty() ? "#" + url.ref()
                                                 : std::string();
    case kOrigin: {
      return SecurityOrigin::Create(url)->ToString();
    }
  }
  return std::string();
}

void PartGetter(const Args& args) {
  WebLocalFrameImpl* frame = FrameOf(args);
  if (!frame)
    return;
  // The data is the Part number stored by CreateLocationTemplate; kHref stands in if it cannot be
  // read.
  auto part =
      static_cast<Part>(args.Data()
                            ->Int32Value(args.GetIsolate()->GetCurrentContext())
                            .FromMaybe(kHref));
  args.GetReturnValue().Set(
      V8String(args.GetIsolate(), PartOf(frame->GetDocument()->url(), part)));
}

void HrefSetter(const Args& args) {
  WebLocalFrameImpl* frame = FrameOf(args);
  if (frame && args.Length() > 0)
    NavigateFromScript(frame, args[0]);
}

// Goes straight to NavigateWithinPage, since only the fragment differs and the document stays.
void HashSetter(const Args& args) {
  WebLocalFrameImpl* frame = FrameOf(args);
  std::string hash;
  if (!frame || args.Length() < 1 ||
      !ToStdString(args.GetIsolate()->GetCurrentContext(), args[0], &hash))
    return;
  // Only one leading "#" is dropped: "#a" and "a" both give "a", and "##a" gives "#a".
  if (!hash.empty() && hash[0] == '#')
    hash.erase(0, 1);
  GURL::Replacements replacements;
  replacements.SetRefStr(hash);
  frame->NavigateWithinPage(
      frame->GetDocument()->url().ReplaceComponents(replacements));
}

void SearchSetter(const Args& args) {
  WebLocalFrameImpl* frame = FrameOf(args);
  std::string search;
  if (!frame || args.Length() < 1 ||
      !ToStdString(args.GetIsolate()->GetCurrentContext(), args[0], &search))
    return;
  // As with the hash, one leading "?" is optional: "?q=1" and "q=1" mean the same.
  if (!search.empty() && search[0] == '?')
    search.erase(0, 1);
  GURL::Replacements replacements;
  replacements.SetQueryStr(search);
  // Without this the old fragment would be carried over to the new query's URL.
  replacements.ClearRef();
  frame->ScheduleNavigation(
      frame->GetDocument()->url().ReplaceComponents(replacements),
      WebNavigationTypeOther);
}

// Bound to both assign and replace, so a change here alters both.
void Assign(const Args& args) {
  WebLocalFrameImpl* frame = FrameOf(args);
  if (frame && args.Length() > 0)
    NavigateFromScript(frame, args[0]);
}

void Reload(const Args& args) {
  if (WebLocalFrameImpl* frame = FrameOf(args)) {
    frame->ScheduleNavigation(frame->GetDocument()->url(),
                              WebNavigationTypeReload);
  }
}

void IllegalConstructor(const Args& args) {
  ThrowTypeError(args.GetIsolate(), "Illegal constructor");
}

}  // namespace

// Gives null when the frame has no context or the object cannot be made. Otherwise the same object
// comes back on each call, so page code can compare locations by identity.
v8::Local<v8::Value> GetLocation(WebLocalFrameImpl* frame) {
  v8::Isolate* isolate = mainThreadIsolate();
  v8::Local<v8::Context> context = frame->EnsureContext();
  if (context.IsEmpty())
    return v8::Null(isolate);
  if (!frame->location_object().IsEmpty())
    return frame->location_object().Get(isolate);
  v8::Local<v8::Object> location;
  if (!V8PerIsolateData::From(isolate)
           ->LocationTemplate()
           ->InstanceTemplate()
           ->NewInstance(context)
           .ToLocal(&location))
    return v8::Null(isolate);
  // The handle stored on the frame is what the next call finds.
  frame->location_object().Reset(isolate, location);
  return location;
}

// Both setters of a location and assign end here. The document is tested again because the
// document.location setter does not go through FrameOf.
void NavigateFromScript(WebLocalFrameImpl* frame, v8::Local<v8::Value> value) {
  v8::Isolate* isolate = mainThreadIsolate();
  std::string text;
  if (!ToStdString(isolate->GetCurrentContext(), value, &text) ||
      !frame->GetDocument())
    return;
  // Relative text is resolved against the document of the frame being navigated.
  GURL url = frame->GetDocument()->url().Resolve(text);
  if (!url.is_valid()) {
    return ThrowDOMException(isolate, "SyntaxError",
                             "Failed to set the 'href' property on "
                             "'Location': '" +
                                 text + "' is not a valid URL.");
  }
  GURL current = frame->GetDocument()->url();
  GURL::Replacements strip;
  strip.ClearRef();
  // Stays in the page only if the target has a fragment and the rest is equal. From "/a?x=1#p",
  // "#q" moves within the page, while "/a?x=1" without a fragment schedules a load.
  if (url.has_ref() &&
      url.ReplaceComponents(strip) == current.ReplaceComponents(strip)) {
    frame->NavigateWithinPage(url);
    return;
  }
  frame->ScheduleNavigation(url, WebNavigationTypeOther);
}

// A frozen list of the ancestors' origins, from the parent up to the
// nearest fake top (none in a fake top itself), with DOMStringList's item()
// and contains().
void AncestorOrigins(const Args& args) {
  WebLocalFrameImpl* frame = FrameOf(args);
  if (!frame)
    return;
  v8::Isolate* isolate = args.GetIsolate();
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  v8::Local<v8::Array> list = v8::Array::New(isolate);
  uint32_t count = 0;
  // With frame C in B in A, where B is a fake top, C lists only B's origin and B lists nothing.
  if (!frame->IsQvFakeTop()) {
    for (WebLocalFrameImpl* ancestor = frame->parent_impl(); ancestor;
         ancestor = ancestor->parent_impl()) {
      // An ancestor without a document still takes a slot, so the index keeps matching the depth.
      std::string origin =
          ancestor->GetDocument()
              ? ancestor->GetDocument()->security_origin()->ToString()
              : std::string("null");
      list->Set(context, count++, V8String(isolate, origin)).FromMaybe(false);
      // Tested after the entry is added, so the fake top itself is still listed.
      if (ancestor->IsQvFakeTop())
        break;
    }
  }
  v8::Local<v8::Value> helpers;
  // The methods are added before the freeze, as a frozen array takes no new properties.
  // defineProperty leaves them out of enumeration. item(-1) turns into 4294967295, which is past
  // the end, and gives null.
  static const char kHelpers[] =
      "(function(list) {"
      "  Object.defineProperty(list, 'item', {value: function(i) {"
      "    i = i >>> 0; return i < list.length ? list[i] : null; }});"
      "  Object.defineProperty(list, 'contains', {value: function(s) {"
      "    return list.includes(String(s)); }});"
      "  return Object.freeze(list); })";
  v8::Local<v8::Script> script;
  v8::Local<v8::Value> argv[] = {list};
  // The variable helpers first holds the compiled function and then its result, the frozen list.
  // If a step fails, no return value is set.
  if (v8::Script::Compile(context, V8String(isolate, kHelpers))
          .ToLocal(&script) &&
      script->Run(context).ToLocal(&helpers) && helpers->IsFunction() &&
      helpers.As<v8::Function>()
          ->Call(context, v8::Undefined(isolate), 1, argv)
          .ToLocal(&helpers)) {
    args.GetReturnValue().Set(helpers);
  }
}

// Script calling the constructor gets a TypeError; GetLocation makes its object from the instance
// template instead.
v8::Local<v8::FunctionTemplate> CreateLocationTemplate(V8PerIsolateData* data) {
  v8::Isolate* isolate = data->isolate();
  v8::Local<v8::FunctionTemplate> tmpl =
      v8::FunctionTemplate::New(isolate, IllegalConstructor);
  tmpl->SetClassName(V8String(isolate, "Location"));
  v8::Local<v8::ObjectTemplate> proto = tmpl->PrototypeTemplate();
  // A null setter makes the property read-only.
  static const struct {
    const char* name;
    Part part;
    v8::FunctionCallback setter;
  } kParts[] = {
      {"href", kHref, HrefSetter},       {"protocol", kProtocol, nullptr},
      {"host", kHost, nullptr},          {"hostname", kHostname, nullptr},
      {"port", kPort, nullptr},          {"pathname", kPathname, nullptr},
      {"search", kSearch, SearchSetter}, {"hash", kHash, HashSetter},
      {"origin", kOrigin, nullptr}};
  // The part number travels as callback data, which lets one getter serve each row.
  for (const auto& part : kParts) {
    proto->SetAccessorProperty(
        V8String(isolate, part.name),
        v8::FunctionTemplate::New(isolate, PartGetter,
                                  v8::Integer::New(isolate, part.part)),
        part.setter ? v8::FunctionTemplate::New(isolate, part.setter)
                    : v8::Local<v8::FunctionTemplate>());
  }
  proto->SetAccessorProperty(
      V8String(isolate, "ancestorOrigins"),
      v8::FunctionTemplate::New(isolate, AncestorOrigins));
  proto->Set(isolate, "assign", v8::FunctionTemplate::New(isolate, Assign));
  proto->Set(isolate, "replace", v8::FunctionTemplate::New(isolate, Assign));
  proto->Set(isolate, "reload", v8::FunctionTemplate::New(isolate, Reload));
  // Shares the getter of href, so String(location) and location.href agree.
  proto->Set(isolate, "toString",
             v8::FunctionTemplate::New(isolate, PartGetter,
                                       v8::Integer::New(isolate, kHref)));
  return tmpl;
}

}  // namespace blink
