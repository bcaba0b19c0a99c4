// The resource dispatcher host: renderer requests checked against the
// child's security policy, run through the system's request context, and
// answered with resource messages; bodies of known size in sealed shared
// memory.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"
#include "base/memory/shared_body.h"
#include "content/browser/child_process_security_policy_impl.h"
#include "content/browser/loader/resource_dispatcher_host_delegate.h"
#include "content/browser/loader/resource_dispatcher_host_impl.h"
#include "content/common/resource_messages.h"
#include "ipc/ipc_sender.h"
#include "ipc/ipc_sync_message.h"
#include "net/url_request/url_request_job_factory_impl.h"
#include "src/net/app_protocol_handler.h"
#include "src/net/shell_network_delegate.h"
#include "src/shell_resource_dispatcher_host_delegate.h"
#include "tests/unit/qv_net/net_test_support.h"

namespace qv {
namespace {

// The one child SetUp makes known to the policy. Tests take kChild + 1 and kChild + 2 as other
// children, which stay unknown to the policy until a test adds them.
const int kChild = 4711;
// Collect expects this route on each recorded message, whatever request it belongs to.
const int kRoute = 3;

// Keeps what the host sends; IO thread only.
class RecordingSender : public IPC::Sender {
 public:
  // Takes ownership of the raw message by wrapping it at once, and reports success each time.
  // Messages stay in the order sent, which the tests rely on when they compare completion order or
  // count the pieces ahead of a reply.
  bool Send(IPC::Message* message) override {
    messages.emplace_back(message);
    return true;
  }
  std::vector<std::unique_ptr<IPC::Message>> messages;
};

// Accepts whatever it is handed, so a test sees what the host passes on and not what a delegate
// would turn down. The shell's real delegate has its own test below.
class ExternalDelegate : public content::ResourceDispatcherHostDelegate {
 public:
  bool HandleExternalProtocol(const GURL& url,
                              int child_id,
                              int route_id,
                              bool is_main_frame,
                              bool has_user_gesture) override {
    // Both lists grow by one entry per call, so gestures.back() belongs to the URL opened last.
    opened.push_back(url.spec());
    gestures.push_back(has_user_gesture);
    return true;
  }
  std::vector<std::string> opened;
  std::vector<bool> gestures;
};

struct Answer {
  bool complete = false;
  int error = 0;
  // Completions in the order they came, so two answers under one id can both be seen; error keeps
  // just the latest.
  std::vector<int> completions;
  int responses = 0;
  std::string mime_type;
  std::string raw_headers;
  std::string body;
  std::vector<std::string> redirects;
  // Inline and shared chunks together, which is the number of acknowledgements a renderer owes. A
  // response that came whole in one message adds nothing here.
  int chunks = 0;
  // Chunks that came in shared memory, and whether each was sealed.
  int shared = 0;
  // Starts true and is and-ed with each shared chunk, so it stays true when none came. Read it
  // together with shared.
  bool all_sealed = true;
  // Responses that came whole in one message.
  int whole = 0;
};

// The bytes of a shared chunk, as a renderer maps them.
bool ReadShared(const base::FileDescriptor& fd,
                int64_t size,
                std::string* bytes,
                bool* sealed) {
  // fcntl gives -1 for a descriptor that has no seals to report. The sign must be tested before
  // the bits, because -1 has all bits set and would pass as fully sealed. F_SEAL_SEAL is wanted as
  // well, since it stops the set of seals from being changed later.
  const int seals = fcntl(fd.get(), F_GET_SEALS);
  *sealed = seals >= 0 && (seals & F_SEAL_WRITE) && (seals & F_SEAL_SHRINK) &&
            (seals & F_SEAL_GROW) && (seals & F_SEAL_SEAL);
  scoped_refptr<base::SharedBody> body =
      base::SharedBody::Map(fd, static_cast<size_t>(size));
  if (!body)
    return false;
  // The bytes are copied out while the reference to the mapping is still held, so the string
  // outlives it.
  bytes->append(body->data(), body->size());
  return true;
}

class ResourceDispatcherHostTest : public testing::Test {
 protected:
  // Builds the package directory first, then the context that serves it, then the child's rights,
  // and last the host. A request may start as soon as SetUp returns.
  void SetUp() override {
    ASSERT_TRUE(dir_.CreateUniqueTempDir());
    root_ = dir_.path().Append("pkg");
    ASSERT_TRUE(base::CreateDirectory(root_.Append("sub")));
    ASSERT_TRUE(base::WriteFile(root_.Append("index.html"),
                                std::string(100000, 'x') + "<end>"));
    ASSERT_TRUE(base::WriteFile(root_.Append("small.txt"), "small body"));
    // Lies beside the package root, not in it. The link leak.txt made below points here from
    // inside the root, which gives a path that looks local but leads outside.
    ASSERT_TRUE(base::WriteFile(dir_.path().Append("secret.txt"), "SECRET"));
    ASSERT_TRUE(base::WriteFile(root_.Append("big.bin"), BigBody()));
    ASSERT_TRUE(base::CreateSymbolicLink(dir_.path().Append("secret.txt"),
                                         root_.Append("leak.txt")));
    // A local copy lets the lambda hold the path by value instead of holding the fixture.
    base::FilePath root = root_;
    getter_ = new test::TestContextGetter(
        [root](net::URLRequestContext* c,
               net::URLRequestContextStorage* storage) {
          auto* factory = new net::URLRequestJobFactoryImpl();
          factory->SetProtocolHandler("app", new AppProtocolHandler(root));
          // The context keeps a plain pointer to its network delegate, so the delegate is static
          // to outlive the contexts made by the tests. The job factory, by contrast, passes to the
          // storage, which owns it.
          static content::ShellNetworkDelegate delegate(nullptr);
          c->set_network_delegate(&delegate);
          storage->set_job_factory(factory);
        });
    policy()->Add(kChild);
    // No other scheme is granted to this child, which is what the refusal of a file URL in a later
    // test depends on.
    policy()->GrantScheme(kChild, "app");
    test::NetThreads::RunOnIO(
        [this] { host_.reset(new content::ResourceDispatcherHostImpl()); });
  }

  // Undoes SetUp in reverse. The host is destroyed on the IO thread, where it was made, and before
  // the messages are cleared, since its requests hold a pointer to sender_. The child leaves the
  // policy last.
  void TearDown() override {
    test::NetThreads::RunOnIO([this] {
      host_.reset();
      sender_.messages.clear();
    });
    getter_ = nullptr;
    threads_.Flush();
    policy()->Remove(kChild);
  }

  static content::ChildProcessSecurityPolicyImpl* policy() {
    return content::ChildProcessSecurityPolicyImpl::GetInstance();
  }

  // Counts up as "0,1,2," and so on until 10 MiB is reached. The last number is 1449608, which
  // brings the size to 10485762 bytes, two past 10485760. The text differs from place to place, so
  // a lost, repeated or swapped chunk shows up in a comparison.
  static std::string BigBody() {
    std::string body;
    for (int i = 0; body.size() < 10 * 1024 * 1024; ++i)
      body += std::to_string(i) + ",";
    return body;
  }

  // Acknowledges every chunk of |request_id| after the first |*acked|.
  void AckAll(int request_id, int* acked) {
    // Counting and acknowledging are two separate trips to the IO thread, so chunks that arrive in
    // between are left for the next call. The caller keeps the running total: with 5 chunks seen
    // and 3 acknowledged, two more acknowledgements go out and the total becomes 5.
    int chunks = Collect(request_id).chunks;
    test::NetThreads::RunOnIO([&] {
      for (; *acked < chunks; ++*acked)
        host_->OnDataAck(kChild, request_id);
    });
  }

  void Begin(int request_id,
             const std::string& url,
             int child = kChild,
             bool has_user_gesture = false,
             bool from_node_frame = false) {
    ResourceHostMsg_Request params;
    params.url = GURL(url);
    params.has_user_gesture = has_user_gesture;
    params.from_node_frame = from_node_frame;
    // The task refers to locals of this method, so it has to finish before RunOnIO returns. The
    // null last argument makes this an asynchronous load; synchronous ones pass a reply message
    // there.
    test::NetThreads::RunOnIO([&] {
      host_->BeginRequest(&sender_, child, kRoute, request_id, params,
                          getter_->GetURLRequestContext(), nullptr);
    });
  }

  // The messages for |request_id| so far.
  Answer Collect(int request_id) {
    // Rebuilt from the full message log on each call, so it can be polled without counting
    // anything twice. It sends no acknowledgements, which lets a test watch a stalled request
    // without moving it on.
    Answer answer;
    test::NetThreads::RunOnIO([&] {
      for (const auto& message : sender_.messages) {
        EXPECT_EQ(kRoute, message->routing_id());
        if (message->type() == ResourceMsg_RequestComplete::ID) {
          ResourceMsg_RequestComplete::Param p;
          ASSERT_TRUE(ResourceMsg_RequestComplete::Read(message.get(), &p));
          if (std::get<0>(p) != request_id)
            continue;
          answer.complete = true;
          answer.error = std::get<1>(p);
          answer.completions.push_back(answer.error);
        } else if (message->type() == ResourceMsg_WholeResponse::ID) {
          // This one message stands for head, body and end together, so it fills the fields of all
          // three and counts as a successful completion. It leaves chunks alone, so AckAll sends
          // nothing for it.
          ResourceMsg_WholeResponse::Param p;
          ASSERT_TRUE(ResourceMsg_WholeResponse::Read(message.get(), &p));
          if (std::get<0>(p) != request_id)
            continue;
          ++answer.responses;
          ++answer.whole;
          answer.mime_type = std::get<1>(p).mime_type;
          answer.raw_headers = std::get<1>(p).raw_headers;
          answer.body += std::get<2>(p);
          answer.complete = true;
          answer.error = net::OK;
          answer.completions.push_back(net::OK);
        } else if (message->type() == ResourceMsg_ReceivedResponse::ID) {
          ResourceMsg_ReceivedResponse::Param p;
          ASSERT_TRUE(ResourceMsg_ReceivedResponse::Read(message.get(), &p));
          if (std::get<0>(p) != request_id)
            continue;
          ++answer.responses;
          answer.mime_type = std::get<1>(p).mime_type;
          answer.raw_headers = std::get<1>(p).raw_headers;
        } else if (message->type() == ResourceMsg_DataReceived::ID ||
                   message->type() == ResourceMsg_SyncLoadData::ID) {
          // One reader serves the asynchronous and the synchronous message, so the two must keep
          // the same parameters in the same order.
          ResourceMsg_DataReceived::Param p;
          ASSERT_TRUE(ResourceMsg_DataReceived::Read(message.get(), &p));
          if (std::get<0>(p) == request_id) {
            answer.body += std::get<1>(p);
            ++answer.chunks;
          }
        } else if (message->type() == ResourceMsg_SharedDataReceived::ID ||
                   message->type() == ResourceMsg_SyncLoadSharedData::ID) {
          // Read the same way for both kinds: request id, descriptor, then size in bytes.
          ResourceMsg_SharedDataReceived::Param p;
          ASSERT_TRUE(ResourceMsg_SharedDataReceived::Read(message.get(), &p));
          if (std::get<0>(p) == request_id) {
            bool sealed = false;
            // Polling maps the same descriptor again on each pass, so the recorded message has to
            // keep it open.
            EXPECT_TRUE(ReadShared(std::get<1>(p), std::get<2>(p), &answer.body,
                                   &sealed));
            answer.all_sealed &= sealed;
            ++answer.chunks;
            ++answer.shared;
          }
        } else if (message->type() == ResourceMsg_ReceivedRedirect::ID) {
          ResourceMsg_ReceivedRedirect::Param p;
          ASSERT_TRUE(ResourceMsg_ReceivedRedirect::Read(message.get(), &p));
          if (std::get<0>(p) == request_id)
            answer.redirects.push_back(std::get<1>(p).spec());
        }
      }
    });
    return answer;
  }

  // Acknowledges chunks as a renderer would until the request completes.
  Answer WaitFor(int request_id) {
    Answer answer;
    int acked = 0;
    // Acknowledging comes before collecting because a body larger than the loader's window would
    // otherwise stop and the wait would not end. If the wait fails, the caller still gets the last
    // state seen.
    EXPECT_TRUE(threads_.RunUntil([&] {
      AckAll(request_id, &acked);
      answer = Collect(request_id);
      return answer.complete;
    }));
    return answer;
  }

  // Declared first and so destroyed last, after the members that are used on its threads.
  test::NetThreads threads_;
  base::ScopedTempDir dir_;
  base::FilePath root_;
  scoped_refptr<test::TestContextGetter> getter_;
  // Made and destroyed on the IO thread; TearDown empties it there so that the fixture's own
  // destructor finds nothing left.
  std::unique_ptr<content::ResourceDispatcherHostImpl> host_;
  RecordingSender sender_;
};

TEST_F(ResourceDispatcherHostTest, StreamsAnAppFile) {
  Begin(1, "app://h/index.html");
  Answer answer = WaitFor(1);
  EXPECT_EQ(net::OK, answer.error);
  EXPECT_EQ(1, answer.responses);
  EXPECT_EQ("text/html", answer.mime_type);
  EXPECT_NE(std::string::npos, answer.raw_headers.find("ETag: \""));
  EXPECT_EQ(std::string(100000, 'x') + "<end>", answer.body);
  // A finished request must also leave the host's table, or its id and its share of the child's
  // limit would stay taken.
  test::NetThreads::RunOnIO(
      [&] { EXPECT_EQ(0u, host_->pending_request_count()); });
}

TEST_F(ResourceDispatcherHostTest, ABodyReadAtOnceComesInOneMessage) {
  Begin(2, "app://h/small.txt");
  Answer small = WaitFor(2);
  EXPECT_EQ(net::OK, small.error);
  EXPECT_EQ("small body", small.body);
  EXPECT_EQ("text/plain", small.mime_type);
  EXPECT_NE(std::string::npos, small.raw_headers.find("ETag: \""));
  EXPECT_EQ(1, small.whole);
  test::NetThreads::RunOnIO([&] {
    // A count of one shows that no separate head, chunk or completion was sent beside the whole
    // response.
    EXPECT_EQ(1u, sender_.messages.size()) << "nothing else, no ack awaited";
    EXPECT_EQ(0u, host_->pending_request_count());
  });
  // A body that needs the file thread streams: the head goes once reading
  // waits, then chunks and the end.
  Begin(3, "app://h/index.html");
  Answer streamed = WaitFor(3);
  EXPECT_EQ(net::OK, streamed.error);
  EXPECT_EQ(0, streamed.whole);
  EXPECT_EQ(1, streamed.responses);
  EXPECT_EQ(std::string(100000, 'x') + "<end>", streamed.body);
  // The body is 100005 bytes, so with two chunks one of them carries at least 50003. The count is
  // exact and will notice a change in how the loader cuts its reads.
  EXPECT_EQ(2, streamed.chunks);
}

TEST_F(ResourceDispatcherHostTest, FollowsRedirectsAndTellsTheRenderer) {
  // The path names a directory without its final slash. The test sends nothing in reply to the
  // redirect, so the host must follow it by itself and merely report it.
  Begin(2, "app://h/sub");
  Answer answer = WaitFor(2);
  EXPECT_EQ(net::OK, answer.error);
  ASSERT_EQ(1u, answer.redirects.size());
  EXPECT_EQ("app://h/sub/", answer.redirects[0]);
}

TEST_F(ResourceDispatcherHostTest, RefusesWhatTheChildMayNotHave) {
  // Each row fails for its own reason: a link leading out of the package, a scheme not granted, a
  // child the policy does not know, and a string that does not parse as a URL.
  struct Case {
    int request_id;
    const char* url;
    int child;
    int error;
  } cases[] = {
      {10, "app://h/leak.txt", kChild, net::ERR_ACCESS_DENIED},
      {11, "file:///etc/passwd", kChild, net::ERR_ACCESS_DENIED},
      {12, "app://h/index.html", kChild + 1, net::ERR_ACCESS_DENIED},
      {13, "not a url", kChild, net::ERR_INVALID_URL},
  };
  for (const Case& c : cases) {
    Begin(c.request_id, c.url, c.child);
    Answer answer = WaitFor(c.request_id);
    EXPECT_EQ(c.error, answer.error) << c.url;
    // Checked apart from the error, since a refusal would be worth little if the bytes had already
    // been sent.
    EXPECT_EQ(std::string::npos, answer.body.find("SECRET")) << c.url;
  }
}

TEST_F(ResourceDispatcherHostTest, HandsUnknownSchemesToTheDelegate) {
  // With no delegate set, a scheme that has no handler ends as unknown. The same URL ends as
  // aborted below, once a delegate has taken it.
  Begin(20, "mailto:someone@example.com");
  EXPECT_EQ(net::ERR_UNKNOWN_URL_SCHEME, WaitFor(20).error);

  // Every known child's URL reaches the delegate, granted the scheme or not,
  // with whether a gesture (or a Node frame of a child that a Node frame
  // was granted everything for) asked.
  const int kOther = kChild + 1;
  policy()->Add(kOther);
  ExternalDelegate delegate;
  host_->SetDelegate(&delegate);
  struct Case {
    int child;
    bool gesture;
    bool node_frame;
    bool universal;
    bool counts_as_gesture;
  } cases[] = {
      {kChild, false, false, false, false},
      {kOther, false, false, false, false},
      {kOther, true, false, false, true},
      // A Node frame counts only in a child holding universal permissions.
      {kOther, false, true, false, false},
      {kOther, false, true, true, true},
  };
  int id = 21;
  for (const Case& c : cases) {
    // The grant stays with the child for the rest of the test, so this row must come last. The row
    // before it uses the same child and expects a Node frame alone not to count.
    if (c.universal)
      policy()->GrantUniversalPermissions(c.child);
    Begin(id, "mailto:someone@example.com", c.child, c.gesture, c.node_frame);
    EXPECT_EQ(net::ERR_ABORTED, WaitFor(id).error);
    ++id;
    ASSERT_FALSE(delegate.gestures.empty());
    EXPECT_EQ(c.counts_as_gesture, delegate.gestures.back());
  }
  // Five rows and five calls: no URL was dropped and none was handed over twice.
  EXPECT_EQ(std::size(cases), delegate.opened.size());

  // The web's own schemes are never another program's, and an unknown
  // child asks nothing.
  for (const char* url : {"javascript:alert(1)", "about:config",
                          "blob:http://h/1", "filesystem:http://h/x"}) {
    // Gesture and Node frame are both set, so a refusal here can only come from the scheme. Either
    // error will do; the unchanged count of opened URLs below is what shows the delegate was not
    // asked.
    Begin(id, url, kChild, true, true);
    const int error = WaitFor(id).error;
    EXPECT_TRUE(error == net::ERR_ACCESS_DENIED ||
                error == net::ERR_UNKNOWN_URL_SCHEME)
        << url << " " << error;
    ++id;
  }
  // kChild + 2 is not added to the policy, and the gesture is set so that its absence cannot be
  // the reason for the result.
  Begin(id, "mailto:a@b", kChild + 2, true);
  EXPECT_EQ(net::ERR_UNKNOWN_URL_SCHEME, WaitFor(id).error);
  EXPECT_EQ(std::size(cases), delegate.opened.size());
  // The host was given a pointer to a local, so it must let go before the delegate leaves scope.
  host_->SetDelegate(nullptr);
  policy()->Remove(kOther);
}

TEST(ShellResourceDispatcherHostDelegateTest, OpensOnlyOtherProgramsURLs) {
  struct Case {
    const char* scheme;
    bool external;
  } cases[] = {
      {"mailto", true},      {"smb", true},         {"ssh", true},
      {"my-app", true},      {"javascript", false}, {"data", false},
      {"blob", false},       {"about", false},      {"file", false},
      {"filesystem", false}, {"http", false},       {"https", false},
      {"app", false},        {"qv", false},         {"chrome-extension", false},
      {"", false},
  };
  // The scheme check is a static function and needs neither a host nor a request. The empty scheme
  // counts as not external.
  for (const Case& c : cases) {
    EXPECT_EQ(c.external,
              content::ShellResourceDispatcherHostDelegate::IsExternalScheme(
                  c.scheme))
        << c.scheme;
  }
  // Without a gesture (or a Node frame) nothing is handed over.
  content::ShellResourceDispatcherHostDelegate delegate;
  // The three calls separate the two conditions: an external scheme without a gesture is refused,
  // a gesture with a script URL is refused, and only both together are accepted.
  EXPECT_FALSE(delegate.HandleExternalProtocol(GURL("smb://evil/share"), kChild,
                                               kRoute, true, false));
  EXPECT_FALSE(delegate.HandleExternalProtocol(GURL("javascript:alert(1)"),
                                               kChild, kRoute, true, true));
  EXPECT_TRUE(delegate.HandleExternalProtocol(GURL("mailto:a@b"), kChild,
                                              kRoute, true, true));
}

TEST_F(ResourceDispatcherHostTest, DuplicateIdsAndCancels) {
  // In one IO task, so that the first cannot finish in between.
  ResourceHostMsg_Request params;
  params.url = GURL("app://h/index.html");
  test::NetThreads::RunOnIO([&] {
    net::URLRequestContext* context = getter_->GetURLRequestContext();
    host_->BeginRequest(&sender_, kChild, kRoute, 30, params, context, nullptr);
    // Refused while the first runs.
    host_->BeginRequest(&sender_, kChild, kRoute, 30, params, context, nullptr);
    // Acts on the first request, which must have survived the refusal of its duplicate. The
    // expected order follows: the duplicate's invalid argument first, then the abort.
    host_->CancelRequest(kChild, 30);
  });
  Answer answer = WaitFor(30);
  // WaitFor stops at the first completion it sees, so the log is read again after a flush to catch
  // a later one.
  threads_.Flush();
  answer = Collect(30);
  EXPECT_EQ((std::vector<int>{net::ERR_INVALID_ARGUMENT, net::ERR_ABORTED}),
            answer.completions);

  // A closed channel ends requests without messages.
  size_t before = 0;
  test::NetThreads::RunOnIO([&] {
    host_->BeginRequest(&sender_, kChild, kRoute, 31, params,
                        getter_->GetURLRequestContext(), nullptr);
    EXPECT_EQ(1u, host_->pending_request_count());
    host_->CancelRequestsForProcess(kChild);
    EXPECT_EQ(0u, host_->pending_request_count());
    // Taken after the cancel and inside the same task, so a message sent by work still under way
    // would raise the count.
    before = sender_.messages.size();
  });
  threads_.Flush();
  test::NetThreads::RunOnIO(
      [&] { EXPECT_EQ(before, sender_.messages.size()); });
}

TEST_F(ResourceDispatcherHostTest, HostGoesWithPendingRequests) {
  ResourceHostMsg_Request params;
  params.url = GURL("app://h/index.html");
  test::NetThreads::RunOnIO([&] {
    for (int id = 50; id < 53; ++id) {
      host_->BeginRequest(&sender_, kChild, kRoute, id, params,
                          getter_->GetURLRequestContext(), nullptr);
    }
    EXPECT_EQ(3u, host_->pending_request_count());
    // Emptied before the new host is made. A single reset with a new object would construct the
    // second host while the first still existed, and Get() would have no moment at which to return
    // null. The replacement leaves TearDown a host to destroy.
    host_.reset();
    EXPECT_FALSE(content::ResourceDispatcherHostImpl::Get());
    host_.reset(new content::ResourceDispatcherHostImpl());
  });
  threads_.Flush();
  EXPECT_FALSE(Collect(50).complete);  // Abandoned: no answer.
}

TEST_F(ResourceDispatcherHostTest, ReadingWaitsForTheRendererToTakeChunks) {
  // Chunks, not one shared body.
  content::ResourceLoader::SetSharedBodyBoundsForTesting(-1, 0);
  Begin(60, "app://h/big.bin");
  // Without acknowledgements the loader stops at its window.
  int64_t window = content::ResourceLoader::kMaxUnacknowledgedBytes;
  // Collect acknowledges nothing, so the body grows only until the loader holds back.
  ASSERT_TRUE(threads_.RunUntil(
      [&] { return static_cast<int64_t>(Collect(60).body.size()) >= window; }));
  // Gives a loader that ignored the window ample chance to send more before the state is read.
  for (int i = 0; i < 20; ++i)
    threads_.Flush();
  Answer stalled = Collect(60);
  EXPECT_FALSE(stalled.complete);
  // The chunk that reaches the window may run past it, so less than 256 KiB of excess is allowed.
  EXPECT_LT(static_cast<int64_t>(stalled.body.size()), window + 256 * 1024);
  test::NetThreads::RunOnIO([&] {
    EXPECT_EQ(static_cast<int64_t>(stalled.body.size()),
              host_->LoaderForTesting(kChild, 60)->unacknowledged_bytes());
  });
  // Taking the chunks lets the rest come.
  Answer answer = WaitFor(60);
  content::ResourceLoader::SetSharedBodyBoundsForTesting(-1, -1);
  EXPECT_EQ(net::OK, answer.error);
  // Compared inside EXPECT_TRUE so that a failure does not print ten megabytes twice.
  EXPECT_TRUE(answer.body == BigBody());
  EXPECT_EQ(0, answer.shared);
}

TEST_F(ResourceDispatcherHostTest, BodiesOfKnownSizeWithinTheBoundsAreShared) {
  const int64_t min = 1000, max = 5000;
  struct Case {
    int64_t size;
    bool shared;
  } cases[] = {{min - 1, false}, {min, true}, {max, true}, {max + 1, false}};
  int request_id = 200;
  for (const Case& c : cases) {
    const std::string name = "sized-" + std::to_string(c.size) + ".bin";
    std::string bytes;
    for (int64_t i = 0; i < c.size; ++i)
      bytes.push_back(static_cast<char>('a' + i % 26));
    ASSERT_TRUE(base::WriteFile(root_.Append(name), bytes));
    content::ResourceLoader::SetSharedBodyBoundsForTesting(min, max);
    // Each size is loaded once asynchronously and once synchronously, because the choice to share
    // must be the same for both.
    for (bool sync : {false, true}) {
      const int id = ++request_id;
      if (sync) {
        ResourceHostMsg_Request params;
        params.url = GURL("app://h/" + name);
        test::NetThreads::RunOnIO([&] {
          SyncLoadResult unused;
          // Built only so that a reply can be generated from it. It dies with this task, while the
          // generated reply goes to the host and is sent when the load ends. The result it points
          // to is not filled in; the tests decode the reply themselves.
          ResourceHostMsg_SyncLoad message(kRoute, id, params, &unused);
          host_->BeginRequest(&sender_, kChild, kRoute, id, params,
                              getter_->GetURLRequestContext(),
                              IPC::SyncMessage::GenerateReply(&message));
        });
      } else {
        Begin(id, "app://h/" + name);
      }
      SyncLoadResult reply;
      int acked = 0;
      ASSERT_TRUE(threads_.RunUntil([&] {
        AckAll(id, &acked);
        bool found = false;
        test::NetThreads::RunOnIO([&] {
          for (const auto& message : sender_.messages) {
            ResourceHostMsg_SyncLoad::ReplyParam p;
            if (message->is_reply() &&
                ResourceHostMsg_SyncLoad::ReadReplyParam(message.get(), &p)) {
              reply = std::get<0>(p);
              found = true;
            }
          }
        });
        // A synchronous load ends with its reply and an asynchronous one with a completion, so the
        // wait looks for a different sign in each.
        return sync ? found : Collect(id).complete;
      })) << c.size;
      Answer answer = Collect(id);
      EXPECT_EQ(net::OK, sync ? reply.error_code : answer.error) << c.size;
      // One check fits both ways of loading: the asynchronous body is all in the answer and
      // reply.data is empty, while a synchronous body may be split between earlier messages and
      // the reply.
      EXPECT_TRUE(answer.body + reply.data == bytes) << c.size;
      EXPECT_EQ(c.shared ? 1 : 0, answer.shared) << c.size << " " << sync;
      EXPECT_TRUE(answer.all_sealed);
      if (c.shared) {
        EXPECT_EQ(1, answer.chunks) << "whole, in one message";
        EXPECT_TRUE(reply.data.empty());
      }
      // Replies are matched without looking at a request id, so an old one left here would end the
      // next wait too early.
      test::NetThreads::RunOnIO([&] { sender_.messages.clear(); });
    }
  }
  content::ResourceLoader::SetSharedBodyBoundsForTesting(-1, -1);
}

TEST_F(ResourceDispatcherHostTest, SharedBodiesHonourTheLimitsAndCancels) {
  // A synchronous body past its bound is refused before it is read.
  content::ResourceLoader::SetMaxSyncBodyBytesForTesting(1024 * 1024);
  ResourceHostMsg_Request params;
  params.url = GURL("app://h/big.bin");
  test::NetThreads::RunOnIO([&] {
    SyncLoadResult unused;
    ResourceHostMsg_SyncLoad message(kRoute, 70, params, &unused);
    host_->BeginRequest(&sender_, kChild, kRoute, 70, params,
                        getter_->GetURLRequestContext(),
                        IPC::SyncMessage::GenerateReply(&message));
  });
  SyncLoadResult reply;
  ASSERT_TRUE(threads_.RunUntil([&] {
    bool found = false;
    test::NetThreads::RunOnIO([&] {
      for (const auto& message : sender_.messages) {
        ResourceHostMsg_SyncLoad::ReplyParam p;
        if (message->is_reply() &&
            ResourceHostMsg_SyncLoad::ReadReplyParam(message.get(), &p)) {
          reply = std::get<0>(p);
          found = true;
        }
      }
    });
    return found;
  }));
  content::ResourceLoader::SetMaxSyncBodyBytesForTesting(0);
  EXPECT_EQ(net::ERR_INSUFFICIENT_RESOURCES, reply.error_code);
  EXPECT_EQ(0, Collect(70).shared);

  // A renderer that goes while its body is read gets nothing more, and the
  // read that was under way ends harmlessly.
  for (int id = 71; id < 74; ++id) {
    Begin(id, "app://h/big.bin");
    // Waiting for the head makes sure the request has got as far as its body before the child's
    // requests are cancelled.
    ASSERT_TRUE(threads_.RunUntil([&] { return Collect(id).responses > 0; }));
    size_t before = 0;
    test::NetThreads::RunOnIO([&] {
      host_->CancelRequestsForProcess(kChild);
      EXPECT_EQ(0u, host_->pending_request_count());
      before = sender_.messages.size();
    });
    for (int i = 0; i < 10; ++i)
      threads_.Flush();
    test::NetThreads::RunOnIO(
        [&] { EXPECT_EQ(before, sender_.messages.size()); });
    EXPECT_EQ(0, Collect(id).shared);
  }
  // And the next request's body comes whole.
  Begin(80, "app://h/big.bin");
  Answer answer = WaitFor(80);
  EXPECT_EQ(net::OK, answer.error);
  EXPECT_EQ(1, answer.shared);
  EXPECT_TRUE(answer.body == BigBody());

  // What a child holds in shared bodies it has not taken is bounded: past
  // the bound, bodies come in chunks; a shared body's end waits until it
  // was taken.
  ASSERT_TRUE(
      base::WriteFile(root_.Append("three.bin"), std::string(3000, 't')));
  // A 3000-byte body lies between 1000 and 5000, so its size alone would let each of the next
  // requests share it. Request 82 gets chunks only because the body of 81 is still held; the two
  // together would be 6000 bytes.
  content::ResourceLoader::SetSharedBodyBoundsForTesting(1000, 5000);
  Begin(81, "app://h/three.bin");
  ASSERT_TRUE(threads_.RunUntil([&] { return Collect(81).shared == 1; }));
  Begin(82, "app://h/three.bin");
  ASSERT_TRUE(threads_.RunUntil([&] { return Collect(82).complete; }));
  EXPECT_EQ(0, Collect(82).shared);
  EXPECT_FALSE(Collect(81).complete) << "not before the body was taken";
  // WaitFor sends the acknowledgement that counts as taking the body. That releases the completion
  // of 81 and makes room for 83 to share again.
  Answer first = WaitFor(81);
  EXPECT_EQ(net::OK, first.error);
  EXPECT_EQ(std::string(3000, 't'), first.body);
  Begin(83, "app://h/three.bin");
  EXPECT_EQ(1, WaitFor(83).shared) << "taken bodies free the budget";
  content::ResourceLoader::SetSharedBodyBoundsForTesting(-1, -1);
}

TEST_F(ResourceDispatcherHostTest, AChildHasABoundedNumberOfRequests) {
  ResourceHostMsg_Request params;
  params.url = GURL("app://h/index.html");
  const int limit = static_cast<int>(
      content::ResourceDispatcherHostImpl::kMaxRequestsPerChild);
  // In one IO task, so that none finishes in between.
  test::NetThreads::RunOnIO([&] {
    // The loop includes its upper end, so it asks for one request more than the limit. The one
    // with id 100 + limit is refused, and the count stays at the limit.
    for (int id = 100; id <= 100 + limit; ++id) {
      host_->BeginRequest(&sender_, kChild, kRoute, id, params,
                          getter_->GetURLRequestContext(), nullptr);
    }
    EXPECT_EQ(static_cast<size_t>(limit), host_->RequestCountForChild(kChild));
  });
  EXPECT_EQ(net::ERR_INSUFFICIENT_RESOURCES, WaitFor(100 + limit).error);
  // Another child is not held back by this one.
  policy()->Add(kChild + 1);
  policy()->GrantScheme(kChild + 1, "app");
  Begin(7, "app://h/index.html", kChild + 1);
  Answer other = Collect(7);
  EXPECT_TRUE(threads_.RunUntil([&] {
    other = Collect(7);
    // The head is enough to show that the second child was let in, so the test need not take its
    // body.
    return other.complete || other.responses > 0;
  }));
  EXPECT_NE(net::ERR_INSUFFICIENT_RESOURCES, other.error);
  test::NetThreads::RunOnIO([&] { host_->CancelRequestsForProcess(kChild); });
  policy()->Remove(kChild + 1);
}

TEST_F(ResourceDispatcherHostTest,
       SyncLoadSendsTheBodyInPiecesEndingInTheReply) {
  struct Case {
    const char* url;
    int64_t bound;
    int error;
    std::string body;
    bool pieces;  // Whether pieces come before the reply.
  } cases[] = {
      // A body of one read travels in the reply alone.
      {"app://h/small.txt", 0, net::OK, "small body", false},
      {"app://h/index.html", 0, net::OK, std::string(100000, 'x') + "<end>",
       true},
      {"app://h/big.bin", 0, net::OK, BigBody(), true},
      // A body past the bound fails: nothing whole is held without end. A
      // file's size is known ahead, so it is refused before it is read.
      {"app://h/big.bin", 1024 * 1024, net::ERR_INSUFFICIENT_RESOURCES, "",
       false},
  };
  // Pieces here, not shared bodies.
  content::ResourceLoader::SetSharedBodyBoundsForTesting(-1, 0);
  int request_id = 40;
  for (const Case& c : cases) {
    // Set afresh for each row, where 0 means the usual bound; the 10 MiB row loads in full under
    // it.
    content::ResourceLoader::SetMaxSyncBodyBytesForTesting(c.bound);
    ResourceHostMsg_Request params;
    params.url = GURL(c.url);
    const int id = ++request_id;
    test::NetThreads::RunOnIO([&] {
      SyncLoadResult unused;
      ResourceHostMsg_SyncLoad message(kRoute, id, params, &unused);
      host_->BeginRequest(&sender_, kChild, kRoute, id, params,
                          getter_->GetURLRequestContext(),
                          IPC::SyncMessage::GenerateReply(&message));
    });
    SyncLoadResult result;
    int acked = 0;
    size_t pieces_before_reply = 0;
    ASSERT_TRUE(threads_.RunUntil([&] {
      // Pieces of a synchronous load need acknowledging like other chunks, or the large body would
      // stop at the window and its reply would not come.
      AckAll(id, &acked);
      bool found = false;
      test::NetThreads::RunOnIO([&] {
        size_t pieces = 0;
        for (const auto& message : sender_.messages) {
          // Counts pieces of whatever request, which is right only because the log is cleared
          // after each row. The count is saved when the reply is met, so it covers just what was
          // sent ahead of it.
          if (message->type() == ResourceMsg_SyncLoadData::ID)
            ++pieces;
          ResourceHostMsg_SyncLoad::ReplyParam reply;
          if (message->is_reply() &&
              ResourceHostMsg_SyncLoad::ReadReplyParam(message.get(), &reply)) {
            result = std::get<0>(reply);
            pieces_before_reply = pieces;
            found = true;
          }
        }
      });
      return found;
    })) << c.url;
    content::ResourceLoader::SetMaxSyncBodyBytesForTesting(0);
    EXPECT_EQ(c.error, result.error_code) << c.url;
    if (c.error == net::OK) {
      // The reply carries the last piece.
      EXPECT_FALSE(result.data.empty()) << c.url;
      // The pieces sent ahead and the data in the reply must join into the exact body. For
      // small.txt the first part is empty and the reply holds all ten bytes.
      EXPECT_TRUE(Collect(id).body + result.data == c.body) << c.url;
    } else {
      EXPECT_TRUE(result.data.empty()) << "a failed load carries no body";
    }
    EXPECT_EQ(c.pieces, pieces_before_reply > 0) << c.url;
    test::NetThreads::RunOnIO([&] { sender_.messages.clear(); });
  }
  content::ResourceLoader::SetSharedBodyBoundsForTesting(-1, -1);
}

}  // namespace
}  // namespace qv
