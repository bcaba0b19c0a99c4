// Copyright (c) The qv authors.
// Asynchronous loading: the loader API's default, the document load of a
// main frame (progress from the bytes, the order of its steps), stopping a
// load and closing a frame while it loads.

#include "blink/core/loader/document_loader.h"
#include "blink_test_support.h"

namespace blink {
namespace test {
namespace {

using LoaderTest = BlinkTest;

// An asynchronous load the test answers step by step.
struct PendingLoad {
  WebURLRequest request;
  // Both pointers are set by loadAsynchronously. Once deleted is true, loader points to a dead
  // object, so a test answers through it only before that.
  WebURLLoaderClient* client = nullptr;
  WebURLLoader* loader = nullptr;
  bool cancelled = false;
  bool deleted = false;
};

// Sends nothing by itself. It notes the request and the client in the shared PendingLoad, and the
// test then plays the network by calling the client. The record is shared so that it outlives the
// loader and can still tell that the loader was deleted.
class ManualLoader : public WebURLLoader {
 public:
  explicit ManualLoader(std::shared_ptr<PendingLoad> load) : load_(load) {}
  ~ManualLoader() override { load_->deleted = true; }
  void loadSynchronously(const WebURLRequest& request,
                         WebURLResponse& response,
                         WebURLError& error,
                         std::string& data) override {
    // A synchronous load gets its error at once and leaves the PendingLoad as it was.
    error.reason = -2;
  }
  void loadAsynchronously(const WebURLRequest& request,
                          WebURLLoaderClient* client) override {
    load_->request = request;
    load_->client = client;
    load_->loader = this;
  }
  // Only noted: the client gets no callback from here, so whatever a test sees after a stop comes
  // from the code under test.
  void cancel() override { load_->cancelled = true; }

 private:
  std::shared_ptr<PendingLoad> load_;
};

// Hands out a ManualLoader for each request and keeps its record, so loads[0] is the first load
// begun. The caller owns the returned loader; the records stay readable after it is gone.
class LoadingClient : public RecordingClient {
 public:
  LoadingClient() { log_progress = true; }
  WebURLLoader* createURLLoader(WebLocalFrame* frame) override {
    loads.push_back(std::make_shared<PendingLoad>());
    return new ManualLoader(loads.back());
  }
  std::vector<std::shared_ptr<PendingLoad>> loads;
};

// Works only after loadAsynchronously has stored the client. The length is the announced one,
// which the progress is measured against; -1 means unknown.
void Respond(PendingLoad* load, int64_t length) {
  WebURLResponse response;
  response.setURL(load->request.url());
  response.setHTTPStatusCode(200);
  response.setMIMEType("text/html");
  response.setExpectedContentLength(length);
  load->client->didReceiveResponse(load->loader, response);
}

// May be called several times for one load. The bytes belong to the caller and are lent for the
// length of the call.
void Send(PendingLoad* load, const std::string& data) {
  load->client->didReceiveData(load->loader, data.data(),
                               static_cast<int>(data.size()),
                               static_cast<int>(data.size()));
}

TEST_F(LoaderTest, FetchProgressRisesWithTheBytes) {
  // With a known length the progress runs in a line from 0.1 to 0.9: 500 of 1000 bytes gives 0.1 +
  // 0.8 * 0.5 = 0.5. With an unknown length (-1), 256 KiB stands halfway between the two marks.
  struct Case {
    int64_t received, expected;
    double progress;
  } cases[] = {
      {0, 1000, 0.1},    {500, 1000, 0.5},
      {1000, 1000, 0.9}, {2000, 1000, 0.9},  // more than announced: capped
      {0, -1, 0.1},      {256 * 1024, -1, 0.5},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.progress,
                DocumentLoader::FetchProgress(c.received, c.expected), 1e-9)
        << c.received << " of " << c.expected;
  }
  // Unknown lengths never reach the fetched mark, but keep rising.
  double big = DocumentLoader::FetchProgress(100 << 20, -1);
  EXPECT_LT(big, DocumentLoader::kFetchedProgress);
  // Even between 10 MiB and 100 MiB the value must differ, so the curve may flatten but not stop.
  EXPECT_GT(big, DocumentLoader::FetchProgress(10 << 20, -1));
}

TEST_F(LoaderTest, TheDefaultLoadAnswersFromATask) {
  platform_->urls["http://a.test/x"] = "body";
  // The loaders keep a plain pointer to the recorder. It is declared before them, so it is
  // destroyed after them.
  struct Recorder : WebURLLoaderClient {
    void didReceiveResponse(WebURLLoader*, const WebURLResponse& r) override {
      log.push_back("response:" + r.url().spec());
    }
    void didReceiveData(WebURLLoader*, const char* d, int n, int) override {
      log.push_back("data:" + std::string(d, n));
    }
    void didFinishLoading(WebURLLoader*, int64_t total) override {
      log.push_back("finish:" + std::to_string(total));
    }
    void didFail(WebURLLoader*, const WebURLError& e) override {
      log.push_back("fail:" + std::to_string(e.reason));
    }
    std::vector<std::string> log;
  } recorder;
  std::unique_ptr<WebURLLoader> loader(platform_->createURLLoader());
  loader->loadAsynchronously(WebURLRequest(GURL("http://a.test/x")), &recorder);
  EXPECT_TRUE(recorder.log.empty());  // Never from inside the call.
  RunUntilIdle();
  EXPECT_EQ((std::vector<std::string>{"response:http://a.test/x", "data:body",
                                      "finish:4"}),
            recorder.log);

  recorder.log.clear();
  loader.reset(platform_->createURLLoader());
  // This URL has no entry in the platform's map, so the failure is the only callback: no response
  // and no finish go with it.
  loader->loadAsynchronously(WebURLRequest(GURL("http://a.test/none")),
                             &recorder);
  RunUntilIdle();
  EXPECT_EQ(std::vector<std::string>{"fail:-6"}, recorder.log);

  // Cancelled, or deleted, before the task: nothing is heard.
  recorder.log.clear();
  loader.reset(platform_->createURLLoader());
  loader->loadAsynchronously(WebURLRequest(GURL("http://a.test/x")), &recorder);
  // Both loads begin before the queue runs, so their answers are still waiting when one loader is
  // cancelled but alive and the other is destroyed. RunUntilIdle then gives those answers their
  // chance to arrive.
  loader->cancel();
  std::unique_ptr<WebURLLoader> other(platform_->createURLLoader());
  other->loadAsynchronously(WebURLRequest(GURL("http://a.test/x")), &recorder);
  other.reset();
  RunUntilIdle();
  EXPECT_TRUE(recorder.log.empty());
}

TEST_F(LoaderTest, AMainFrameLoadGoesInOrderWithProgressFromTheBytes) {
  LoadingClient client;
  WebLocalFrame* main = client.NewMainFrame();
  // Drops what creating the frame logged, because the whole log is compared below.
  client.log.clear();
  main->loadRequest(WebURLRequest(GURL("http://a.test/page")));
  // The fetch runs while the thread goes on: nothing is committed yet.
  ASSERT_EQ(1u, client.loads.size());
  EXPECT_TRUE(main->isLoading());
  EXPECT_EQ("about:blank", main->document().url().spec());
  PendingLoad* load = client.loads[0].get();
  // The script reports readyState while the parser is still at work, which is why "loading" is
  // expected. The text has 66 bytes, so each half is 33 and the first brings the progress to
  // exactly 0.50.
  const std::string html =
      "<title>T</title><script>console.log(document.readyState)</script>\n";
  Respond(load, static_cast<int64_t>(html.size()));
  Send(load, html.substr(0, html.size() / 2));
  Send(load, html.substr(html.size() / 2));
  // No task is run between this call and the checks: the document is parsed, its load finished and
  // its loader deleted by the time it returns.
  load->client->didFinishLoading(load->loader, html.size());
  std::vector<std::string> expected = {
      "startLoading",         "progress:0.10",
      "progress:0.50",        "progress:0.90",
      "token:main",           "created:main",
      "documentElement:main", "title:T",
      "console:loading",      "finishDocumentLoad:main",
      "progress:1.00",        "finishLoad:main",
      "stopLoading"};
  // The order is the contract: all bytes are in at 0.90 before the new document appears, the title
  // comes before the script that follows it, and 1.00 comes before finishLoad. stopLoading is
  // last.
  EXPECT_EQ(expected, client.log);
  EXPECT_EQ("http://a.test/page", main->document().url().spec());
  EXPECT_FALSE(main->isLoading());
  EXPECT_EQ(200, main->documentResponse().httpStatusCode());
  // Readable because client.loads still holds the record; load->loader is no longer valid here.
  EXPECT_TRUE(load->deleted);
}

TEST_F(LoaderTest, StopKeepsThePageAndCancelsTheFetch) {
  // The toolbar's Stop (stopLoading) and the page's window.stop().
  for (bool from_script : {false, true}) {
    LoadingClient client;
    WebLocalFrame* main = client.NewMainFrame();
    // A page given as a string asks for no loader, so the slow request below is loads[0].
    main->loadHTMLString("<p>first</p>", GURL("http://a.test/first"));
    main->loadRequest(WebURLRequest(GURL("http://a.test/slow")));
    ASSERT_EQ(1u, client.loads.size());
    // The fetch is left midway: 1000 of 1048576 bytes have come, and the first page is still the
    // current one.
    Respond(client.loads[0].get(), 1 << 20);
    Send(client.loads[0].get(), std::string(1000, 'x'));
    client.log.clear();
    if (from_script)
      Eval(main, "stop()");
    else
      main->stopLoading();
    // Either way of ending the fetch will do; the test does not fix which one the frame uses.
    EXPECT_TRUE(client.loads[0]->cancelled || client.loads[0]->deleted);
    EXPECT_EQ((std::vector<std::string>{"failLoad:The load was stopped.",
                                        "stopLoading"}),
              client.log)
        << from_script;
    EXPECT_FALSE(main->isLoading());
    EXPECT_EQ("http://a.test/first", main->document().url().spec());
    // Nothing left to stop.
    client.log.clear();
    main->stopLoading();
    EXPECT_TRUE(client.log.empty());
  }
}

TEST_F(LoaderTest, StopEndsTheDocumentsOwnLoads) {
  LoadingClient client;
  WebLocalFrame* main = client.NewMainFrame();
  main->loadHTMLString("<p>page</p>", GURL("http://a.test/"));
  // The closing 0 makes the script's value a plain number instead of the promise.
  Eval(main,
       "fetch('http://a.test/slow').then(() => console.log('fetched'),"
       "    (e) => console.log('fetch failed ' + e.name)); 0");
  // Lets the page's fetch reach the client's loader, so that stop() has a live load to end.
  RunUntilIdle();
  ASSERT_EQ(1u, client.loads.size());
  EXPECT_FALSE(client.loads[0]->cancelled || client.loads[0]->deleted);
  client.log.clear();
  Eval(main, "stop()");
  EXPECT_TRUE(client.loads[0]->cancelled || client.loads[0]->deleted);
  // The page hears of it from a task, not inside stop().
  EXPECT_TRUE(client.Entries("console:").empty());
  RunUntilIdle();
  ASSERT_FALSE(client.Entries("console:").empty());
  // The rejection reaches the page as a network failure does, with a TypeError.
  EXPECT_EQ("fetch failed TypeError", client.Entries("console:").back());
}

TEST_F(LoaderTest, BadEndsOfAFetch) {
  // A new load replaces the one in flight; closing the view ends its fetch.
  std::shared_ptr<PendingLoad> second;
  {
    LoadingClient client;  // Closes its view when it goes.
    WebLocalFrame* main = client.NewMainFrame();
    client.log.clear();
    main->loadRequest(WebURLRequest(GURL("http://a.test/one")));
    main->loadRequest(WebURLRequest(GURL("http://a.test/two")));
    ASSERT_EQ(2u, client.loads.size());
    // The first loader is gone as soon as the second loadRequest returns, without a task in
    // between.
    EXPECT_TRUE(client.loads[0]->deleted);
    // To the client the replacement is one stretch of loading, so startLoading is not repeated.
    EXPECT_EQ(1u, client.Entries("startLoading").size());
    // Keeps the record alive past the client, whose end is what should delete the loader.
    second = client.loads[1];
    EXPECT_FALSE(second->deleted);
  }
  EXPECT_TRUE(second->deleted);
  // Tasks left by the closed frame run here, with nothing of it remaining.
  RunUntilIdle();
  // A document past the bound fails and an empty one stands in its place.
  {
    LoadingClient client;
    WebLocalFrame* main = client.NewMainFrame();
    main->loadRequest(WebURLRequest(GURL("http://a.test/huge")));
    PendingLoad* load = client.loads[0].get();
    Respond(load, -1);
    // Neither piece passes the bound alone; for an even bound the two add up to one byte more. The
    // load fails inside the second Send, with no didFinishLoading, so the bound is on the sum
    // received and not on the announced length, which is unknown here.
    Send(load, std::string(DocumentLoader::kMaxDocumentBytes / 2, 'x'));
    Send(load, std::string(DocumentLoader::kMaxDocumentBytes / 2 + 1, 'x'));
    EXPECT_TRUE(load->cancelled || load->deleted);
    ASSERT_EQ(1u, client.Entries("failLoad:").size());
    EXPECT_EQ("http://a.test/huge", main->document().url().spec());
    EXPECT_EQ("", Eval(main, "document.body.textContent"));
    EXPECT_EQ("stopLoading", client.log.back());
  }
}

TEST_F(LoaderTest, AFrameWhoseDocumentFailsDoesNotHoldItsParentsLoad) {
  // Uses the plain RecordingClient, so the loads are not answered by hand. Nothing is stored for
  // the iframe's URL, so its document fails.
  RecordingClient client;
  WebLocalFrame* main = client.NewMainFrame();
  main->loadHTMLString(
      "<iframe src='http://a.test/missing'></iframe><script>"
      "addEventListener('load', () => console.log('parent loaded'));"
      "</script>",
      GURL("http://a.test/"));
  WaitForLoad(main);
  // The bound on the turns makes a parent that never finishes show up as a failed check below
  // instead of a hang.
  for (int i = 0; i < 20 && main->isLoading(); ++i)
    RunUntilIdle();
  EXPECT_EQ(1u, client.Entries("failLoad:").size());
  // One "parent loaded" and one finishLoad: the child's failure neither swallows the parent's load
  // event nor fires it twice.
  EXPECT_EQ(1u, client.Entries("console:parent loaded").size());
  EXPECT_EQ(1u, client.Entries("finishLoad:main").size());
  EXPECT_FALSE(main->isLoading());
}

}  // namespace
}  // namespace test
}  // namespace blink
