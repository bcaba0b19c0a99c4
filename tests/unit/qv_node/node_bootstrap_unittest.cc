// Copyright (c) The qv authors.

#include "engine_changes/node/node_bootstrap.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "base/bind.h"
#include "base/location.h"
#include "base/message_loop/message_loop.h"
#include "base/message_loop/run_loop.h"
#include "engine_changes/node/node_environment.h"
#include "engine_changes/node/node_spawn_fds.h"
#include "src/renderer/message_pump_uv.h"
#include "tests/unit/qv_node/node_test_harness.h"

namespace qv {
namespace {

using testing_support::NodeEnvironmentTest;

// Evaluates JavaScript snippets in a fresh Node environment per test and compares the results, as
// text, with what the bootstrap should add: process properties, linked modules, globals, the
// object registry and the descriptor list for child processes. Most tests hand tables of source
// and expected text to ExpectAll, which passes them to the harness's Eval. Eval leaves ticks and
// promise jobs queued, so tests of deferred work call Pump, the tick step or a message loop before
// they read the outcome. Two derived fixtures change the setup through the harness's virtual
// hooks: one supplies a main script in args(), the other turns the bootstrap off.
struct JsCase {
  const char* source;
  const char* expected;
};

class NodeBootstrapTest : public NodeEnvironmentTest {
 protected:
  // Cases run in order in one context, so a later case can use globals an earlier one set. A
  // mismatch does not stop the rest.
  void ExpectAll(std::initializer_list<JsCase> cases) {
    for (const JsCase& c : cases)
      EXPECT_EQ(c.expected, Eval(c.source)) << c.source;
  }

  // Static, so base::Bind takes it as a plain function with the fixture as its first argument.
  // Eval's result is dropped: a snippet that throws shows up only in what the test checks later.
  static void EvalTask(NodeBootstrapTest* test, const char* source) {
    test->Eval(source);
  }
};

// Outside strict mode a write to a read-only property is ignored without an error, so the read
// after it still gives 1. Strict mode turns the same write into a TypeError, which the fourth case
// catches.
TEST_F(NodeBootstrapTest, QuorvelIsOneAndReadOnly) {
  ExpectAll({
      {"process.__quorvel", "1"},
      {"process.__quorvel = 5; process.__quorvel", "1"},
      {"delete process.__quorvel; process.__quorvel", "1"},
      {"(() => { 'use strict'; try { process.__quorvel = 2; return 'no'; }"
       " catch (e) { return e instanceof TypeError; } })()",
       "true"},
      {"Object.keys(process).includes('__quorvel')", "true"},
  });
}

// Object.keys lists string keys in creation order, so the joined text also fixes the order in
// which v8_util's functions are installed.
TEST_F(NodeBootstrapTest, ProcessBindingReachesTheLinkedModules) {
  ExpectAll({
      {"typeof process.binding('id_weak_map').IDWeakMap", "function"},
      {"Object.keys(process.binding('v8_util')).join()",
       "getHiddenValue,setHiddenValue,getConstructorName,setDestructor,"
       "getCreationContext,getObjectHash"},
      {"process.binding('v8_util') === process._linkedBinding('v8_util')",
       "true"},
      {"process.binding('no_such_module')",
       "throws Error: No such module: no_such_module"},
  });
}

// join() turns undefined into an empty string, so "function," means console.log exists and
// returned without throwing.
TEST_F(NodeBootstrapTest, IoJsGlobalsAndVersions) {
  ExpectAll({
      {"root === globalThis", "true"},
      {"process.EventEmitter === require('events')", "true"},
      {"process.versions.quorvel", "0.12.2"},
      {"process.versions['qv-commit-id']",
       "caedb6a-296de67-be948af-459755a-2bdc251-1764a45"},
      {"process.versions.chromium", "41.0.2272.76"},
      {"typeof process.versions.node", "string"},
      {"[typeof console.log, console.log('quiet')].join()", "function,"},
  });
}

TEST_F(NodeBootstrapTest, EmulatedMainModuleGivesPagesRequire) {
  ExpectAll({
      {"process.mainModule.id", "."},
      {"global.module === process.mainModule", "true"},
      {"global.require === global.__qv_require", "true"},
      {"require('path').join('a', 'b')", "a/b"},
      {"require.resolve('fs')", "fs"},
  });
}

// target hangs off globalThis, which keeps it reachable between the two deliveries. The argument
// array is spread: 'closed' with [1, 'b'] arrives as three arguments and is recorded as
// "closed|1|b", while 'focus' without an array arrives alone.
TEST_F(NodeBootstrapTest, ObjectRegistryDeliversEventsToLiveObjects) {
  ExpectAll({
      {"__qvObjectsRegistry instanceof "
       "process.binding('id_weak_map').IDWeakMap",
       "true"},
      {"typeof __qvWindowsStore", "object"},
      // An id the registry does not hold is dropped silently.
      {"__qvObjectsRegistry.handleEvent(999, 'x', [])", "undefined"},
      {"globalThis.target = { seen: [], handleEvent(...a) { "
       "this.seen.push(a.join('|')); } };"
       "__qvObjectsRegistry.set(4242, target);"
       "__qvObjectsRegistry.handleEvent(4242, 'closed', [1, 'b']);"
       "__qvObjectsRegistry.handleEvent(4242, 'focus');"
       "target.seen.join(';')",
       "closed|1|b;focus"},
  });
}

// The promise job is queued before the tick, yet the tick runs first, because Node empties its
// nextTick queue before the microtasks.
TEST_F(NodeBootstrapTest, TickStepRunsTicksAndMicrotasks) {
  EXPECT_EQ("queued",
            Eval("globalThis.order = [];"
                 "Promise.resolve().then(() => order.push('promise'));"
                 "process.nextTick(() => order.push('tick')); 'queued'"));
  EXPECT_EQ("", Eval("order.join()"));
  Pump();
  EXPECT_EQ("tick,promise", Eval("order.join()"));
}

TEST_F(NodeBootstrapTest, PumpRunsNodeBetweenEngineTasks) {
  // The loop owns this pump. Node's timers live on libuv's default loop, so the timer below can
  // fire only if the pump runs that loop.
  base::MessageLoop loop(std::make_unique<MessagePumpUV>());
  base::RunLoop run_loop;
  Eval("globalThis.order = []");
  // Task 2 is already waiting when this task ends, so the pump does a tick step between the two.
  // That puts "tick" and "job" before "task 2".
  loop.PostTask(FROM_HERE,
                base::Bind(&NodeBootstrapTest::EvalTask, this,
                           "process.nextTick(() => order.push('tick'));"
                           "Promise.resolve().then(() => order.push('job'));"
                           "order.push('task 1')"));
  loop.PostTask(FROM_HERE,
                base::Bind(&NodeBootstrapTest::EvalTask, this,
                           "order.push('task 2');"
                           "setTimeout(() => order.push('node timer'), 5)"));
  // The 5 ms timer comes due while the pump waits for this quit; 150 ms leaves it ample room.
  loop.PostDelayedTask(FROM_HERE, run_loop.QuitClosure(),
                       base::TimeDelta::FromMilliseconds(150));
  run_loop.Run();
  EXPECT_EQ("task 1,tick,job,task 2,node timer", Eval("order.join()"));
}

TEST_F(NodeBootstrapTest, TickStepIsSafeWithAPageContextCurrent) {
  Eval("globalThis.ran = false; process.nextTick(() => { ran = true; })");
  {
    v8::HandleScope handle_scope(isolate_);
    // A bare context with no link to env_, entered so that the tick step starts while Node's own
    // context is not the current one.
    v8::Local<v8::Context> page = v8::Context::New(isolate_);
    v8::Context::Scope page_scope(page);
    node::CallTickCallback(env_, v8::Undefined(isolate_));
  }
  EXPECT_EQ("true", Eval("ran"));
}

// spawnWith returns the qvfds that spawn() itself left on the options object. Without the process
// property that is an empty array, not undefined.
TEST_F(NodeBootstrapTest, SpawnCarriesDescriptorsToClose) {
  ExpectAll({
      {"const { ChildProcess } = require('child_process');"
       "globalThis.spawnWith = (fds) => {"
       "  if (fds === undefined) delete process.__qvfds_to_close;"
       "  else process.__qvfds_to_close = fds;"
       "  const options = { file: '/bin/true', args: ['/bin/true'],"
       "                    stdio: 'ignore', envPairs: [] };"
       "  new ChildProcess().spawn(options);"
       "  return JSON.stringify(options.qvfds);"
       "};"
       "spawnWith(undefined)",
       "[]"},
      {"spawnWith([3, 4])", "[3,4]"},
  });
}

TEST_F(NodeBootstrapTest, ReadQvFdsReadsTheOptionArray) {
  // The parentheses make the braces parse as an object, not a block. The string '5' is converted
  // to 5; a qvfds that is missing or no array, or options that are no object, give an empty list.
  // An element whose conversion throws ends the reading but keeps what came before, so the last
  // case gives {1} and never reaches 2.
  struct Case {
    const char* options;
    std::vector<int32_t> expected;
  } cases[] = {
      {"({qvfds: [3, 4, '5']})", {3, 4, 5}},
      {"({qvfds: []})", {}},
      {"({qvfds: 7})", {}},
      {"({})", {}},
      {"42", {}},
      {"({qvfds: [1, {get valueOf() { throw 0; }}, 2]})", {1}},
  };
  v8::HandleScope handle_scope(isolate_);
  v8::Local<v8::Context> context = context_.Get(isolate_);
  v8::Context::Scope context_scope(context);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    v8::Local<v8::Value> options =
        v8::Script::Compile(
            context,
            v8::String::NewFromUtf8(isolate_, c.options).ToLocalChecked())
            .ToLocalChecked()
            ->Run(context)
            .ToLocalChecked();
    EXPECT_EQ(c.expected, ReadQvFds(context, options));
  }
}

// A main script named relative to the working folder, as node-main gives
// it: it becomes absolute, runs on a tick and is the module that require
// and module in the globals belong to.
class NodeMainScriptTest : public NodeBootstrapTest {
 protected:
  void SetUp() override {
    // mkdtemp() writes the final name into this buffer, so it has to be a writable array.
    char dir_template[] = "/tmp/qv_node_main_XXXXXX";
    ASSERT_TRUE(mkdtemp(dir_template));
    dir_ = dir_template;
    std::ofstream(dir_ / "main.js")
        << "globalThis.mainRan = __filename;\n"
           "globalThis.sameModule = global.module === module;\n";
    std::ofstream(dir_ / "other.js")
        << "module.exports = { parent: module.parent.filename };\n";
    // Comes last because the base SetUp calls args() and starts the script, so dir_ and both files
    // must exist by then. The temporary streams above are closed at the end of their statements,
    // so the contents are on disk.
    NodeBootstrapTest::SetUp();
  }

  void TearDown() override {
    // The environment goes first, while the files its script came from still exist.
    NodeBootstrapTest::TearDown();
    std::filesystem::remove_all(dir_);
  }

  std::vector<std::string> args() const override {
    // The result depends on the working folder: from /work it would begin with "../tmp/".
    return {"node", std::filesystem::relative(dir_ / "main.js").string()};
  }

  std::filesystem::path dir_;
};

TEST_F(NodeMainScriptTest, MainScriptRunsAndOwnsTheGlobals) {
  // The cases below keep raw pointers into this string, so it must outlive the ExpectAll call.
  const std::string main = (dir_ / "main.js").string();
  // The tick queue drains when the bootstrap's callback scope closes.
  Pump();
  ExpectAll({
      {"process.argv[1]", main.c_str()},
      {"mainRan", main.c_str()},
      {"sameModule", "true"},
      {"process.mainModule.filename", main.c_str()},
      // Page code requires relative to the main module.
      {"global.require('./other.js').parent", main.c_str()},
      // The emulated "." module keeps its own require.
      {"global.require === global.__qv_require", "false"},
      {"typeof global.__qv_require", "function"},
  });
}

class StockNodeTest : public NodeEnvironmentTest {
 protected:
  bool with_bootstrap() const override { return false; }
};

// The control for the tests above: the same binding name that yields IDWeakMap there is unknown
// here, so the bootstrap is what links it.
TEST_F(StockNodeTest, NoQuorvelOrLinkedModulesWithoutTheBootstrap) {
  EXPECT_EQ("undefined", Eval("typeof process.__quorvel"));
  EXPECT_EQ("undefined", Eval("typeof root"));
  EXPECT_EQ("throws Error: No such module: id_weak_map",
            Eval("process.binding('id_weak_map')"));
}

}  // namespace
}  // namespace qv
