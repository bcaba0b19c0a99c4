// Copyright (c) The qv authors.
// Engine start-up: the isolate comes from the platform, the embedder's
// hooks run around the rest of the start-up, and without an isolate pages
// still load, without script.

#include "blink_test_support.h"

namespace blink {
namespace test {
namespace {

class RecordingHooks : public InitializationHooks {
 public:
  void DidCreateMainThreadIsolate(Platform* platform,
                                  v8::Isolate* isolate) override {
    log.push_back(std::string("isolate:") +
                  (isolate == mainThreadIsolate() ? "current" : "other"));
  }
  void DidInitialize(Platform* platform, v8::Isolate* isolate) override {
    log.push_back("initialized");
  }
  std::vector<std::string> log;
};

class StartupTest : public BlinkTest {
 protected:
  void TearDown() override {
    // Back to the shared set-up for the tests that follow.
    SetInitializationHooks(nullptr);
    resetForTesting();
    initialize(TestPlatform());
  }
};

TEST_F(StartupTest, HooksRunAroundTheRestOfStartUp) {
  RecordingHooks hooks;
  resetForTesting();
  EXPECT_EQ(nullptr, mainThreadIsolate());
  EXPECT_EQ(nullptr, Platform::current());
  SetInitializationHooks(&hooks);
  int requests = platform_->isolate_requests;
  initialize(platform_);
  EXPECT_EQ(requests + 1, platform_->isolate_requests);
  EXPECT_EQ(std::vector<std::string>({"isolate:current", "initialized"}),
            hooks.log);
  EXPECT_EQ(platform_->isolate, mainThreadIsolate());
  EXPECT_EQ(platform_, Platform::current());
  // Once per process: a second call only replaces the platform.
  initialize(platform_);
  EXPECT_EQ(2u, hooks.log.size());

  // Pages work after a restart, and errors are reported once.
  RecordingClient client;
  WebLocalFrame* frame = client.NewMainFrame();
  frame->loadHTMLString("<script>throw new Error('once')</script>",
                        GURL("http://a.test/"));
  EXPECT_EQ(1u, client.Entries("console:").size());
}

TEST_F(StartupTest, WithoutAnIsolatePagesLoadWithoutScript) {
  Platform bare;  // Gives no isolate.
  resetForTesting();
  initialize(&bare);
  EXPECT_EQ(nullptr, mainThreadIsolate());
  RecordingClient client;
  WebLocalFrame* frame = client.NewMainFrame();
  frame->loadHTMLString(
      "<title>quiet</title><p id=x>text</p><script>console.log('x')</script>"
      "<iframe></iframe>",
      GURL("http://a.test/"));
  WaitForLoad(frame);
  // No DOM without script: the title and the painted tree come from the
  // parser, and frames inside are not loaded.
  EXPECT_EQ("quiet", frame->document().title().utf8());
  EXPECT_TRUE(frame->document().getElementById("x").isNull());
  EXPECT_TRUE(frame->mainWorldScriptContext().IsEmpty());
  EXPECT_TRUE(
      frame->executeScriptAndReturnValue(WebScriptSource("1")).IsEmpty());
  EXPECT_TRUE(client.Entries("console:").empty());
  EXPECT_TRUE(client.Entries("created:").empty());
  EXPECT_EQ(std::vector<std::string>({"quiet"}), client.Entries("title:"));
  EXPECT_EQ(1u, client.Entries("finishLoad:main").size());
  EXPECT_FALSE(frame->firstChild());
}

}  // namespace
}  // namespace test
}  // namespace blink
