// The page-side base of API objects (base.js), run as the dispatcher
// bindings run every module: as a function of (qv, exports, window, inherits)
// in the renderer's Node context.

#include <string>

#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "tests/unit/qv_node/node_test_harness.h"

namespace qvapi {
namespace {

class BaseJsTest : public qv::testing_support::NodeEnvironmentTest {
 protected:
  void SetUp() override {
    NodeEnvironmentTest::SetUp();
    const base::FilePath source_path =
        base::FilePath(__FILE__).DirName().Append(
            "../../../src/api/base/base.js");
    std::string source;
    ASSERT_TRUE(base::ReadFileToString(source_path, &source));
    // A stand-in dispatcher that records the method calls it is asked for.
    ASSERT_EQ("ok",
              Eval("globalThis.calls = [];"
                   "globalThis.qv = { callObjectMethod: function(o, m, a) {"
                   "  calls.push([o.id, m, a]); } };"
                   "globalThis.gui = {};"
                   "(function(qv, exports, window, inherits) {" +
                   source +
                   "\n})(qv, gui, {}, require('util').inherits);"
                   "'ok'"));
  }
};

TEST_F(BaseJsTest, BaseCannotBeMadeAndItsEventsEmit) {
  EXPECT_EQ("string It's forbidden to instantialize a Base class.",
            Eval("try { new gui.Base(); 'made' } catch (e) {"
                 "  typeof e + ' ' + e }"));
  EXPECT_EQ("[\"a\",2]",
            Eval("function Thing() { require('events').EventEmitter.call(this);"
                 "  this.id = 4; }"
                 "require('util').inherits(Thing, gui.Base);"
                 "globalThis.thing = new Thing();"
                 "let got; thing.on('tick', (a, b) => { got = [a, b]; });"
                 "thing.handleEvent('tick', 'a', 2);"
                 "JSON.stringify(got)"));
  // No listener: dropped, even for "error".
  EXPECT_EQ("quiet", Eval("thing.handleEvent('error', new Error('x'));"
                          "thing.handleEvent('none'); 'quiet'"));
}

TEST_F(BaseJsTest, SettersStoreTheConvertedValueBeforeTellingTheBrowser) {
  EXPECT_EQ("42|string|[[5,\"SetLabel\",[\"42\"]]]",
            Eval("function Item() { this.id = 5; }"
                 "require('util').inherits(Item, gui.Base);"
                 "const item = new Item();"
                 "const v8Util = process.binding('v8_util');"
                 "v8Util.setHiddenValue(item, 'option', {});"
                 "item.handleSetter('label', 'SetLabel', String, 42);"
                 "const value = item.handleGetter('label');"
                 "value + '|' + typeof value + '|' + JSON.stringify(calls)"));
}

}  // namespace
}  // namespace qvapi
