// The V8 value converter against real V8: what each JavaScript value becomes
// in the value tree, what is dropped, and what makes the conversion fail.

#include "content/public/renderer/v8_value_converter.h"

#include <memory>
#include <string>

#include "base/json/json_writer.h"
#include "base/values.h"
#include "gtest/gtest.h"
#include "v8.h"

#include "../blink/blink_test_support.h"

namespace content {
namespace {

// Gives each test a new context, so globals set by one script can't reach another test, while a
// single isolate is shared by them all.
class V8ValueConverterTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    isolate_ = blink::test::NodeProcess::Get().NewIsolate();
  }

  void SetUp() override {
    isolate_->Enter();
    v8::HandleScope handle_scope(isolate_);
    v8::Local<v8::Context> context = v8::Context::New(isolate_);
    // The local handle dies with this function's handle scope; the Global keeps the context alive
    // until TearDown.
    context_.Reset(isolate_, context);
    context->Enter();
  }

  void TearDown() override {
    {
      // context() creates a local handle, which needs a scope, and that scope has to close before
      // the isolate is exited. Hence the inner block, and the reverse of the order used in SetUp.
      v8::HandleScope handle_scope(isolate_);
      context()->Exit();
    }
    context_.Reset();
    isolate_->Exit();
  }

  v8::Local<v8::Context> context() { return context_.Get(isolate_); }

  // Callers hold a handle scope.
  v8::Local<v8::Value> Eval(const std::string& source) {
    v8::Local<v8::String> text =
        v8::String::NewFromUtf8(isolate_, source.c_str()).ToLocalChecked();
    v8::Local<v8::Script> script =
        v8::Script::Compile(context(), text).ToLocalChecked();
    return script->Run(context()).ToLocalChecked();
  }

  // The JSON text of the conversion of |source|'s value, or "<none>".
  std::string Convert(const std::string& source, bool strip_null = false) {
    std::unique_ptr<V8ValueConverter> converter = V8ValueConverter::create();
    converter->SetStripNullFromObjects(strip_null);
    // The parentheses make the source an expression. Without them "{a: 1}" would parse as a block
    // with a label, and "function() {}" would be a syntax error.
    std::unique_ptr<base::Value> value =
        converter->FromV8Value(Eval("(" + source + ")"), context());
    if (!value)
      return "<none>";
    std::string json;
    base::JSONWriter::Write(*value, &json);
    return json;
  }

  static v8::Isolate* isolate_;
  v8::Global<v8::Context> context_;
};

v8::Isolate* V8ValueConverterTest::isolate_ = nullptr;

// Each row goes through Convert and is compared as JSON text. 2147483648 is one more than the
// largest 32-bit int, so it becomes a double and prints with ".0"; -0 is a double too, since an
// int would lose the sign. Values with no tree form turn into null in arrays, where dropping them
// would shift the later indexes, but are left out of objects.
TEST_F(V8ValueConverterTest, FromV8ValueTable) {
  v8::HandleScope handle_scope(isolate_);
  struct Case {
    const char* source;
    const char* json;
  } cases[] = {
      {"null", "null"},
      {"true", "true"},
      {"42", "42"},
      {"-7", "-7"},
      {"2147483648", "2147483648.0"},
      {"1.5", "1.5"},
      {"-0", "-0.0"},
      {"'caf\\u00e9'", "\"caf\xC3\xA9\""},
      {"[1, 'a', null, undefined, function() {}]", "[1,\"a\",null,null,null]"},
      {"{a: 1, b: undefined, c: function() {}, d: null, e: {f: [true]}}",
       "{\"a\":1,\"d\":null,\"e\":{\"f\":[true]}}"},
      {"{'x.y': 1}", "{\"x.y\":1}"},
      {"{1: 'one'}", "{\"1\":\"one\"}"},
      {"{[Symbol('s')]: 1, s: Symbol('t')}", "{}"},
      // Only own enumerable members.
      {"Object.create({inherited: 1}, {own: {value: 2, enumerable: true}, "
       "hidden: {value: 3}})",
       "{\"own\":2}"},
      // A shared object that is not a cycle is converted twice.
      {"(function() { var o = {v: 1}; return [o, o]; })()",
       "[{\"v\":1},{\"v\":1}]"},
      // No tree form at the top.
      {"undefined", "<none>"},
      {"function() {}", "<none>"},
      {"Symbol('s')", "<none>"},
      // Cycles.
      {"(function() { var o = {}; o.self = o; return o; })()", "<none>"},
      {"(function() { var a = []; a.push([a]); return a; })()", "<none>"},
      // A throwing getter.
      {"{get x() { throw new Error('no'); }}", "<none>"},
  };
  for (const Case& c : cases) {
    // Names the script in a failure message, since the rows all share one expectation.
    SCOPED_TRACE(c.source);
    EXPECT_EQ(c.json, Convert(c.source));
  }
}

TEST_F(V8ValueConverterTest, StripNullDropsObjectMembersOnly) {
  v8::HandleScope handle_scope(isolate_);
  // The member a disappears, but the null inside c stays because it holds a list position.
  EXPECT_EQ("{\"b\":1,\"c\":[null]}",
            Convert("{a: null, b: 1, c: [null]}", /*strip_null=*/true));
  EXPECT_EQ("{\"a\":null,\"b\":1}", Convert("{a: null, b: 1}"));
}

TEST_F(V8ValueConverterTest, DepthLimitMatchesIpc) {
  v8::HandleScope handle_scope(isolate_);
  // |n| nested arrays around a number: the outermost is at depth 0.
  auto nested = [](int n) {
    // nested(3), for example, yields [[[1]]], with arrays at depths 0, 1 and 2 and the number at
    // depth 3.
    return "(function() { var v = 1; for (var i = 0; i < " + std::to_string(n) +
           "; ++i) v = [v]; return v; })()";
  };
  // Here the innermost array sits exactly at depth kMaxDepth and is accepted, with the number
  // below it. One array more puts an array at kMaxDepth + 1, and the whole conversion fails.
  EXPECT_NE("<none>", Convert(nested(V8ValueConverter::kMaxDepth + 1)));
  EXPECT_EQ("<none>", Convert(nested(V8ValueConverter::kMaxDepth + 2)));
}

TEST_F(V8ValueConverterTest, BinaryFromBuffersAndViews) {
  v8::HandleScope handle_scope(isolate_);
  std::unique_ptr<V8ValueConverter> converter = V8ValueConverter::create();
  // The second source is a view that starts at offset 1 of a five-byte buffer. It must give the
  // view's bytes 1, 2, 3 and not the start or the whole of the buffer.
  for (const char* source : {"new Uint8Array([1, 2, 3]).buffer",
                             "new Uint8Array([0, 1, 2, 3, 4])"
                             ".subarray(1, 4)"}) {
    SCOPED_TRACE(source);
    std::unique_ptr<base::Value> value =
        converter->FromV8Value(Eval(source), context());
    ASSERT_TRUE(value);
    const base::BinaryValue* binary = nullptr;
    ASSERT_TRUE(value->GetAsBinary(&binary));
    ASSERT_EQ(3u, binary->GetSize());
    EXPECT_EQ(std::string("\x01\x02\x03", 3),
              std::string(binary->GetBuffer(), 3));
  }
}

TEST_F(V8ValueConverterTest, ConversionErrorDoesNotLeakIntoScript) {
  v8::HandleScope handle_scope(isolate_);
  // Sits outside the conversion and would catch an exception that the converter let through from
  // the getter.
  v8::TryCatch catcher(isolate_);
  EXPECT_EQ("<none>", Convert("{get x() { throw new Error('no'); }}"));
  EXPECT_FALSE(catcher.HasCaught());
}

TEST_F(V8ValueConverterTest, ToV8ValueRoundTrip) {
  v8::HandleScope handle_scope(isolate_);
  base::DictionaryValue dictionary;
  dictionary.SetIntegerWithoutPathExpansion("i", 5);
  dictionary.SetDoubleWithoutPathExpansion("d", 0.25);
  dictionary.SetBooleanWithoutPathExpansion("b", false);
  // The key contains a dot. The setter without path expansion stores it as the single key "s.t",
  // where a path would create a dictionary s holding t.
  dictionary.SetStringWithoutPathExpansion("s.t", "caf\xC3\xA9");
  dictionary.SetWithoutPathExpansion("n", base::Value::CreateNullValue());
  auto list = std::make_unique<base::ListValue>();
  list->AppendInteger(1);
  list->AppendString("two");
  dictionary.SetWithoutPathExpansion("l", std::move(list));

  std::unique_ptr<V8ValueConverter> converter = V8ValueConverter::create();
  v8::Local<v8::Value> value = converter->ToV8Value(&dictionary, context());
  ASSERT_TRUE(value->IsObject());
  // Published as the global v so that the script below can inspect the converted object from the
  // JavaScript side.
  context()
      ->Global()
      ->Set(context(), v8::String::NewFromUtf8Literal(isolate_, "v"), value)
      .Check();
  EXPECT_TRUE(Eval("Array.isArray(v.l) && v.l[1] === 'two' && v.i === 5 && "
                   "v.d === 0.25 && v.b === false && v.n === null && "
                   "v['s.t'] === 'caf\\u00e9'")
                  ->IsTrue());

  std::unique_ptr<base::Value> back = converter->FromV8Value(value, context());
  ASSERT_TRUE(back);
  // Equality covers types as well as values, so 5 has to return as an integer and 0.25 as a
  // double.
  EXPECT_TRUE(dictionary.Equals(back.get()));

  // A null pointer is accepted as input and becomes JavaScript null.
  EXPECT_TRUE(converter->ToV8Value(nullptr, context())->IsNull());
}

}  // namespace
}  // namespace content
