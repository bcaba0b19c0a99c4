// The renderer's side of resource loads: replies routed to the right
// loader's client in order, acknowledgements per chunk, cancels, and the
// pieces of a synchronous body collected for the waiting thread, and
// bodies that come in shared memory.

#include "content/renderer/loader/resource_dispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "base/memory/shared_body.h"
#include "base/message_loop/message_loop.h"
#include "base/message_loop/run_loop.h"
#include "content/common/resource_messages.h"
#include "content/renderer/loader/web_url_loader_impl.h"
#include "ipc/ipc_sender.h"
#include "net/base/net_errors.h"

namespace content {
namespace {

const int kRoute = 7;

// A sealed region holding |text|, as the browser sends it.
base::FileDescriptor SealedRegion(const std::string& text) {
  // The writer must be created at the exact size before anything is appended, and Seal comes last
  // and yields the descriptor. Passing text.size() to both calls leaves no unfilled tail in the
  // region.
  base::SharedBodyWriter writer;
  EXPECT_TRUE(writer.Create(text.size()));
  EXPECT_TRUE(writer.Append(text.data(), text.size()));
  return writer.Seal();
}

// A region its sender could still write.
base::FileDescriptor UnsealedRegion(const std::string& text) {
  // memfd_create without MFD_ALLOW_SEALING gives a file that can't be sealed, so its contents stay
  // writable for whoever holds the descriptor. pwrite grows the empty file to the size of the
  // text, so only the missing seal sets it apart from a good region.
  int fd = memfd_create("test", MFD_CLOEXEC);
  EXPECT_EQ(static_cast<ssize_t>(text.size()),
            pwrite(fd, text.data(), text.size(), 0));
  return base::FileDescriptor::Adopt(fd);
}

// Stands in for the channel to the browser and keeps each outgoing message. The tests read
// acknowledgements, cancels and load requests back from it instead of waiting for a reply.
class RecordingSender : public IPC::Sender {
 public:
  bool Send(IPC::Message* message) override {
    // Send takes ownership of the raw pointer, and the unique_ptr built here is what frees the
    // message when the sender goes.
    sent.emplace_back(message);
    return true;
  }
  // The request ids of the messages of |type| sent so far.
  std::vector<int> IdsOf(uint32_t type) const {
    std::vector<int> ids;
    for (const auto& m : sent) {
      if (m->type() != type)
        continue;
      // A fresh iterator starts at the beginning of the payload, so this reads the first field
      // only. It works for message types whose first field is the request id; another type would
      // give a wrong id or fail the expectation.
      base::PickleIterator iter(*m);
      int id = 0;
      EXPECT_TRUE(iter.ReadInt(&id));
      ids.push_back(id);
    }
    return ids;
  }
  std::vector<std::unique_ptr<IPC::Message>> sent;
};

// Writes each loader callback as one line of text, so a test can compare the whole sequence, order
// included, with a list of strings. A missing, extra or swapped callback shows up as a difference.
class Client : public blink::WebURLLoaderClient {
 public:
  void willFollowRedirect(blink::WebURLLoader*,
                          const blink::WebURL& url,
                          int status) override {
    log.push_back("redirect " + url.spec() + " " + std::to_string(status));
  }
  void didReceiveResponse(blink::WebURLLoader*,
                          const blink::WebURLResponse& r) override {
    log.push_back("response " + std::to_string(r.httpStatusCode()) + " " +
                  r.mimeType().utf8() + " " +
                  std::to_string(r.expectedContentLength()));
  }
  void didReceiveData(blink::WebURLLoader* loader,
                      const char* data,
                      int length,
                      int encoded) override {
    log.push_back("data " + std::string(data, length));
    // Resetting the owner here destroys the loader while it is still delivering this very chunk.
    // The tests use it to check that neither loader nor dispatcher touches the dead loader once
    // the callback returns.
    if (delete_on_data)
      delete_on_data->reset();
  }
  void didReceiveSharedData(blink::WebURLLoader* loader,
                            scoped_refptr<base::SharedBody> body) override {
    // Logged with a word of its own so that a body handed over as one shared region can be told
    // from the same bytes copied through didReceiveData.
    log.push_back("shared " + std::string(body->data(), body->size()));
  }
  void didFinishLoading(blink::WebURLLoader*, int64_t total) override {
    log.push_back("finish " + std::to_string(total));
  }
  void didFail(blink::WebURLLoader*, const blink::WebURLError& e) override {
    log.push_back("fail " + std::to_string(e.reason));
  }
  std::vector<std::string> log;
  // Not owned: it points at the test's own unique_ptr, so the test sees that pointer become null
  // after the callback. Null means the loader is left alone.
  std::unique_ptr<WebURLLoaderImpl>* delete_on_data = nullptr;
};

class ResourceDispatcherTest : public testing::Test {
 protected:
  // Starts a load and returns the id the dispatcher gave it, read from the latest request message
  // in sender_. The replies a test makes up must carry this id. The result is 0 if no request was
  // sent.
  int Start(WebURLLoaderImpl* loader, Client* client) {
    loader->loadAsynchronously(blink::WebURLRequest(GURL("http://a.test/page")),
                               client);
    std::vector<int> ids = sender_.IdsOf(ResourceHostMsg_RequestResource::ID);
    // Routed messages carry the request id first as well.
    return ids.empty() ? 0 : ids.back();
  }
  bool Deliver(const IPC::Message& message) {
    return dispatcher_.OnMessageReceived(message);
  }

  // Declared first so that it exists before the dispatcher and is destroyed after it. dispatcher_
  // likewise comes after sender_, whose address it holds.
  base::MessageLoop loop_;
  RecordingSender sender_;
  ResourceDispatcher dispatcher_{&sender_};
};

// Runs two loads at once on the same route, so only the request id can tell their replies apart.
TEST_F(ResourceDispatcherTest, RepliesReachTheirLoadersClientInOrder) {
  Client first_client, second_client;
  WebURLLoaderImpl first(&dispatcher_, kRoute), second(&dispatcher_, kRoute);
  const int a = Start(&first, &first_client);
  const int b = Start(&second, &second_client);
  ASSERT_NE(a, b);
  EXPECT_EQ(2u, dispatcher_.pending_request_count());

  ResourceResponseHead head;
  head.http_status_code = 200;
  head.mime_type = "text/html";
  // Equals the two three-byte chunks sent below, "abc" and "def". The 6 in the "finish 6" line is
  // the sum of the bytes delivered.
  head.content_length = 6;
  head.url = GURL("http://a.test/final");
  EXPECT_TRUE(Deliver(ResourceMsg_ReceivedRedirect(
      kRoute, a, GURL("http://a.test/final"), 302)));
  EXPECT_TRUE(Deliver(ResourceMsg_ReceivedResponse(kRoute, a, head)));
  EXPECT_TRUE(Deliver(ResourceMsg_DataReceived(kRoute, a, "abc")));
  // The second request ends between two chunks of the first. The first must carry on undisturbed,
  // which would fail if completion were matched by route or by age.
  EXPECT_TRUE(Deliver(ResourceMsg_RequestComplete(kRoute, b, net::ERR_FAILED)));
  EXPECT_TRUE(Deliver(ResourceMsg_DataReceived(kRoute, a, "def")));
  EXPECT_TRUE(Deliver(ResourceMsg_RequestComplete(kRoute, a, net::OK)));
  EXPECT_EQ((std::vector<std::string>{"redirect http://a.test/final 302",
                                      "response 200 text/html 6", "data abc",
                                      "data def", "finish 6"}),
            first_client.log);
  // The failed request hears its error and nothing of the other's redirect, response or data.
  EXPECT_EQ(std::vector<std::string>{"fail -2"}, second_client.log);
  // Each chunk was acknowledged once it was taken.
  EXPECT_EQ((std::vector<int>{a, a}),
            sender_.IdsOf(ResourceHostMsg_DataReceived_ACK::ID));
  EXPECT_EQ(0u, dispatcher_.pending_request_count());
  // Other messages are not the dispatcher's.
  EXPECT_FALSE(
      Deliver(IPC::Message(kRoute, 0x20001, IPC::Message::PRIORITY_NORMAL)));
}

// Covers both ways a request ends early: an explicit cancel, and the loader being destroyed with
// its load still running.
TEST_F(ResourceDispatcherTest, CancelAndDeletionEndTheRequestInTheBrowser) {
  Client client;
  auto loader = std::make_unique<WebURLLoaderImpl>(&dispatcher_, kRoute);
  const int a = Start(loader.get(), &client);
  loader->cancel();
  // What crossed the cancel on the wire is dropped, and not acknowledged.
  EXPECT_TRUE(Deliver(ResourceMsg_DataReceived(kRoute, a, "late")));
  // Late messages still count as handled, so Deliver returns true for them; only the client's log
  // shows that they were dropped.
  EXPECT_TRUE(Deliver(ResourceMsg_RequestComplete(kRoute, a, net::OK)));
  EXPECT_TRUE(client.log.empty());
  EXPECT_TRUE(sender_.IdsOf(ResourceHostMsg_DataReceived_ACK::ID).empty());

  // A client may delete its loader from inside a call.
  const int b = Start(loader.get(), &client);
  // Points at the same unique_ptr that owns the running loader, which was used again for a second
  // load after its cancel.
  client.delete_on_data = &loader;
  EXPECT_TRUE(Deliver(ResourceMsg_DataReceived(kRoute, b, "x")));
  EXPECT_FALSE(loader);
  EXPECT_TRUE(Deliver(ResourceMsg_DataReceived(kRoute, b, "y")));
  EXPECT_EQ(std::vector<std::string>{"data x"}, client.log);
  // One cancel per request: a from the call to cancel(), b from the loader's destruction inside
  // the data callback.
  EXPECT_EQ((std::vector<int>{a, b}),
            sender_.IdsOf(ResourceHostMsg_CancelRequest::ID));
  EXPECT_EQ(0u, dispatcher_.pending_request_count());
}

// A failed send must not call the client from inside loadAsynchronously, where the caller may not
// be ready for it. The failure is posted to the fixture's message loop and arrives when that loop
// runs.
TEST_F(ResourceDispatcherTest, ARequestThatCannotBeSentFailsFromATask) {
  class BrokenSender : public IPC::Sender {
   public:
    bool Send(IPC::Message* message) override {
      // Send owns the message even when it fails, so it has to be freed here or it would leak.
      delete message;
      return false;
    }
  } broken;
  ResourceDispatcher dispatcher(&broken);
  Client client;
  WebURLLoaderImpl loader(&dispatcher, kRoute);
  loader.loadAsynchronously(blink::WebURLRequest(GURL("http://a.test/")),
                            &client);
  EXPECT_TRUE(client.log.empty());
  base::RunLoop().RunUntilIdle();
  EXPECT_EQ(std::vector<std::string>{"fail -2"}, client.log);
}

// Calls the filter directly on the test's thread. The filter answers for the synchronous load's
// messages alone, and only keeps pieces for an id that was announced with Expect.
TEST_F(ResourceDispatcherTest, SyncBodyPiecesAreCollectedAndAcknowledged) {
  scoped_refptr<ResourceDispatcher::SyncBodyFilter> filter =
      dispatcher_.sync_body_filter();
  // Separate from sender_ because the filter acknowledges through the sender it was given in
  // OnFilterAdded, not through the dispatcher's.
  RecordingSender io_sender;
  filter->OnFilterAdded(&io_sender);
  filter->Expect(5);
  EXPECT_TRUE(
      filter->OnMessageReceived(ResourceMsg_SyncLoadData(kRoute, 5, "ab")));
  EXPECT_TRUE(
      filter->OnMessageReceived(ResourceMsg_SyncLoadData(kRoute, 6, "??")));
  EXPECT_TRUE(
      filter->OnMessageReceived(ResourceMsg_SyncLoadData(kRoute, 5, "cd")));
  EXPECT_FALSE(
      filter->OnMessageReceived(ResourceMsg_DataReceived(kRoute, 5, "no")));
  EXPECT_EQ("abcd", filter->Take(5).pieces);
  EXPECT_EQ("", filter->Take(5).pieces);  // Taken once.
  // Only the expected request's pieces are acknowledged.
  EXPECT_EQ((std::vector<int>{5, 5}),
            io_sender.IdsOf(ResourceHostMsg_DataReceived_ACK::ID));
  // io_sender is a local that dies before the fixture's dispatcher, so the filter is detached from
  // it first.
  filter->OnFilterRemoved();
}

// A small response can come as one message carrying head and body together. The client still hears
// response, data and finish as separate calls, and no acknowledgement goes back for the data.
TEST_F(ResourceDispatcherTest, AWholeResponseIsHeardStepByStep) {
  ResourceResponseHead head;
  head.http_status_code = 200;
  head.mime_type = "text/plain";
  head.content_length = 3;
  Client client;
  WebURLLoaderImpl loader(&dispatcher_, kRoute);
  const int a = Start(&loader, &client);
  EXPECT_TRUE(Deliver(ResourceMsg_WholeResponse(kRoute, a, head, "abc")));
  EXPECT_EQ((std::vector<std::string>{"response 200 text/plain 3", "data abc",
                                      "finish 3"}),
            client.log);
  EXPECT_TRUE(sender_.IdsOf(ResourceHostMsg_DataReceived_ACK::ID).empty());
  EXPECT_EQ(0u, dispatcher_.pending_request_count());

  // A client that deletes its loader on the data hears no end.
  Client deleting;
  auto owned = std::make_unique<WebURLLoaderImpl>(&dispatcher_, kRoute);
  const int b = Start(owned.get(), &deleting);
  // The loader disappears between the data step and the finish step of a single message, so the
  // remaining step must be skipped.
  deleting.delete_on_data = &owned;
  EXPECT_TRUE(Deliver(ResourceMsg_WholeResponse(kRoute, b, head, "xyz")));
  EXPECT_FALSE(owned);
  EXPECT_EQ((std::vector<std::string>{"response 200 text/plain 3", "data xyz"}),
            deleting.log);
  EXPECT_EQ(0u, dispatcher_.pending_request_count());
}

// A body in shared memory reaches the client through didReceiveSharedData in one piece, and counts
// as one chunk for acknowledgement.
TEST_F(ResourceDispatcherTest, SharedBodiesReachTheClientWhole) {
  Client client;
  WebURLLoaderImpl loader(&dispatcher_, kRoute);
  const int a = Start(&loader, &client);
  EXPECT_TRUE(Deliver(
      ResourceMsg_SharedDataReceived(kRoute, a, SealedRegion("whole"), 5)));
  // More than was announced follows as chunks.
  EXPECT_TRUE(Deliver(ResourceMsg_DataReceived(kRoute, a, "+")));
  EXPECT_TRUE(Deliver(ResourceMsg_RequestComplete(kRoute, a, net::OK)));
  // The total adds both forms of data: 5 bytes from the region and 1 from the chunk make 6.
  EXPECT_EQ((std::vector<std::string>{"shared whole", "data +", "finish 6"}),
            client.log);
  EXPECT_EQ((std::vector<int>{a, a}),
            sender_.IdsOf(ResourceHostMsg_DataReceived_ACK::ID));

  // A region that is not sealed, or not of the announced size, fails the
  // load (the browser is told to stop) rather than give a partial body.
  struct {
    // The three rows are a region of the right size that isn't sealed, a sealed region of 3 bytes
    // announced as 4, and a descriptor that refers to nothing.
    base::FileDescriptor fd;
    int64_t size;
  } bad[] = {{UnsealedRegion("abc"), 3},
             {SealedRegion("abc"), 4},
             {base::FileDescriptor(), 3}};
  for (auto& c : bad) {
    Client failed;
    WebURLLoaderImpl other(&dispatcher_, kRoute);
    const int b = Start(&other, &failed);
    EXPECT_TRUE(
        Deliver(ResourceMsg_SharedDataReceived(kRoute, b, c.fd, c.size)));
    // A successful completion arriving after the failure is still handled but must not add a
    // "finish" or a second "fail" to the log.
    EXPECT_TRUE(Deliver(ResourceMsg_RequestComplete(kRoute, b, net::OK)));
    EXPECT_EQ(std::vector<std::string>{"fail -2"}, failed.log);
    EXPECT_EQ(b, sender_.IdsOf(ResourceHostMsg_CancelRequest::ID).back());
  }
  EXPECT_EQ(0u, dispatcher_.pending_request_count());
}

// The filter keeps a lone region as it is, without copying it into pieces, and changes to plain
// text only when more data follows.
TEST_F(ResourceDispatcherTest, SyncSharedBodiesAreCollected) {
  scoped_refptr<ResourceDispatcher::SyncBodyFilter> filter =
      dispatcher_.sync_body_filter();
  RecordingSender io_sender;
  filter->OnFilterAdded(&io_sender);
  filter->Expect(5);
  EXPECT_TRUE(filter->OnMessageReceived(
      ResourceMsg_SyncLoadSharedData(kRoute, 5, SealedRegion("whole"), 5)));
  // Take gives back either the shared region or the joined pieces, along with a failed flag, so
  // the waiting side has to look at all three.
  ResourceDispatcher::SyncBodyFilter::Body body = filter->Take(5);
  ASSERT_TRUE(body.shared);
  EXPECT_EQ("whole", std::string(body.shared->data(), body.shared->size()));
  EXPECT_TRUE(body.pieces.empty());
  EXPECT_FALSE(body.failed);

  // Pieces after a shared part make one text.
  filter->Expect(6);
  EXPECT_TRUE(filter->OnMessageReceived(
      ResourceMsg_SyncLoadSharedData(kRoute, 6, SealedRegion("whole"), 5)));
  EXPECT_TRUE(
      filter->OnMessageReceived(ResourceMsg_SyncLoadData(kRoute, 6, "+")));
  // The trailing "+" made the filter move the region's 5 bytes into pieces, so the result is
  // "whole+" and the shared pointer is empty.
  body = filter->Take(6);
  EXPECT_FALSE(body.shared);
  EXPECT_EQ("whole+", body.pieces);

  // A region that cannot be mapped fails the load.
  filter->Expect(7);
  EXPECT_TRUE(filter->OnMessageReceived(
      ResourceMsg_SyncLoadSharedData(kRoute, 7, UnsealedRegion("abc"), 3)));
  EXPECT_TRUE(filter->Take(7).failed);
  // Each message for an expected request is acknowledged once, including the region for 7 that
  // failed. Request 6 appears twice, for its region and for its extra piece.
  EXPECT_EQ((std::vector<int>{5, 6, 6, 7}),
            io_sender.IdsOf(ResourceHostMsg_DataReceived_ACK::ID));
  filter->OnFilterRemoved();
}

}  // namespace
}  // namespace content
