// Copyright (c) The qv authors.
// The engine's V8 value converter, in the renderer's Node context (the
// context the window bindings convert in).

#include <memory>
#include <string>

#include "base/json/json_writer.h"
#include "base/values.h"
#include "content/public/renderer/v8_value_converter.h"
#include "engine_changes/blink/blink_initialize_with_node.h"
#include "gtest/gtest.h"
#include "tests/unit/qv_renderer/renderer_test_harness.h"

namespace content {
namespace {

class V8ValueConverterTest : public testing_support::RendererNodeTest {
 protected:
  // |script|'s value converted, as JSON; "none" when it gives no value.
  std::string FromV8(const std::string& script, bool strip_null = false) {
    v8::HandleScope handle_scope(isolate_);
    v8::Local<v8::Context> context = blink::GetNodeContext(isolate_);
    v8::Context::Scope context_scope(context);
    v8::Local<v8::Value> value =
        v8::Script::Compile(
            context,
            v8::String::NewFromUtf8(isolate_, script.c_str()).ToLocalChecked())
            .ToLocalChecked()
            ->Run(context)
            .ToLocalChecked();
    std::unique_ptr<V8ValueConverter> converter = V8ValueConverter::create();
    converter->SetStripNullFromObjects(strip_null);
    std::unique_ptr<base::Value> result =
        converter->FromV8Value(value, context);
    if (!result)
      return "none";
    std::string json;
    base::JSONWriter::Write(*result, &json);
    return std::string(base::Value::GetTypeName(result->GetType())) + " " +
           json;
  }
};

TEST_F(V8ValueConverterTest, FromV8Value) {
  const struct {
    const char* script;
    const char* expected;
  } kCases[] = {
      {"3", "integer 3"},
      {"-2147483648", "integer -2147483648"},
      {"2147483648", "double 2147483648.0"},
      {"0.5", "double 0.5"},
      {"'x\\u00e9'", "string \"x\xc3\xa9\""},
      {"true", "boolean true"},
      {"null", "null null"},
      {"undefined", "none"},
      {"(function() {})", "none"},
      {"[1, undefined, function() {}, 'a']", "list [1,null,null,\"a\"]"},
      {"({b: 1, a: {c: [true]}, u: undefined, f: function() {}, n: null})",
       "dictionary {\"a\":{\"c\":[true]},\"b\":1,\"n\":null}"},
      {"var o = {k: 1}; o.self = o; o", "dictionary {\"k\":1}"},
      {"var l = [1]; l.push(l); l", "list [1,null]"},
      // The same object twice, not a cycle.
      {"var s = {z: 0}; [s, s]", "list [{\"z\":0},{\"z\":0}]"},
      {"new Uint8Array([1, 2]).subarray(1)", "binary"},
  };
  for (const auto& c : kCases) {
    const std::string converted = FromV8(c.script);
    EXPECT_EQ(c.expected, converted.substr(0, strlen(c.expected))) << c.script;
  }
  EXPECT_EQ("dictionary {\"b\":1}", FromV8("({a: null, b: 1})", true));
}

TEST_F(V8ValueConverterTest, DeepNestingIsCut) {
  EXPECT_EQ("list [[[[]]]]",
            FromV8("var d = []; for (var i = 0; i < 3; i++) d = [d]; d"));
  const std::string deep =
      FromV8("var d = 1; for (var i = 0; i < 200; i++) d = [d]; d");
  EXPECT_EQ(std::string::npos, deep.find('1'));
}

TEST_F(V8ValueConverterTest, ToV8Value) {
  v8::HandleScope handle_scope(isolate_);
  v8::Local<v8::Context> context = blink::GetNodeContext(isolate_);
  v8::Context::Scope context_scope(context);
  base::ListValue list;
  list.AppendInteger(7);
  list.AppendDouble(0.25);
  list.AppendString("s");
  list.AppendBoolean(false);
  list.Append(base::Value::CreateNullValue());
  auto dictionary = std::make_unique<base::DictionaryValue>();
  dictionary->SetString("k", "v");
  list.Append(std::move(dictionary));
  list.Append(base::BinaryValue::CreateWithCopiedBuffer("ab", 2));
  v8::Local<v8::Value> value =
      V8ValueConverter::create()->ToV8Value(&list, context);
  context->Global()
      ->Set(context, v8::String::NewFromUtf8Literal(isolate_, "converted"),
            value)
      .Check();
  EXPECT_EQ("[7,0.25,\"s\",false,null,{\"k\":\"v\"},{}]|2",
            EvalInNode("JSON.stringify(converted) + '|' +"
                       " converted[6].byteLength"));
}

}  // namespace
}  // namespace content
