// Copyright (c) The qv authors.

#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/bind.h"
#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"
#include "base/memory/weak_ptr.h"
#include "base/message_loop/message_loop.h"
#include "gtest/gtest.h"
#include "net/base/io_buffer.h"
#include "net/base/mime_util.h"
#include "net/base/net_errors.h"
#include "net/base/network_delegate.h"
#include "net/http/http_response_headers.h"
#include "net/http/http_util.h"
#include "net/url_request/file_protocol_handler.h"
#include "net/url_request/url_request.h"
#include "net/url_request/url_request_context.h"
#include "net/url_request/url_request_data_job.h"
#include "net/url_request/url_request_file_job.h"
#include "net/url_request/url_request_intercepting_job_factory.h"
#include "net/url_request/url_request_job_factory_impl.h"
#include "net/url_request/url_request_simple_job.h"
#include "url/file_url.h"

namespace net {
namespace {

// Reads the whole response, then quits the loop.
class TestDelegate : public URLRequest::Delegate {
 public:
  // The defer flag is left as it comes, so a redirect is followed without the test stepping in;
  // FolderRedirectsThenLists relies on this to get from the redirect to the listing in one Fetch.
  void OnReceivedRedirect(URLRequest* request,
                          const RedirectInfo& info,
                          bool* defer) override {
    redirects.push_back(info.new_url.spec());
  }
  // Failed and cancelled requests arrive here too, so started is set before the status is looked
  // at. It means that the delegate was told of an outcome, not that the outcome was good.
  void OnResponseStarted(URLRequest* request) override {
    started = true;
    if (!request->status().is_success()) {
      // Finishing without a read keeps data empty on failure, which the error tests check.
      Finish(request);
      return;
    }
    ReadMore(request);
  }
  // Completes a read that ReadMore left pending. The bytes are in buf_, the buffer handed to that
  // read, and must be appended before ReadMore replaces it.
  void OnReadCompleted(URLRequest* request, int bytes_read) override {
    if (bytes_read > 0)
      data.append(buf_->data(), bytes_read);
    // Zero is the end of the body and a negative count is an error. Both can end the same way
    // because Finish takes the outcome from the request's status, not from the count.
    if (bytes_read <= 0) {
      Finish(request);
      return;
    }
    ReadMore(request);
  }

  bool started = false;
  bool finished = false;
  std::string data;
  std::vector<std::string> redirects;
  URLRequestStatus final_status;

 private:
  // Reads for as long as data is ready at once. Read returning true with n above zero is a chunk,
  // and true with n at zero is the end of the body. False means either pending, in which case
  // OnReadCompleted carries on later, or failed.
  void ReadMore(URLRequest* request) {
    // The member keeps a reference, so the buffer outlives this call when the read stays pending.
    // Within the loop one buffer serves every read, since its bytes are copied to data before the
    // next Read overwrites them.
    buf_ = new IOBuffer(7);  // Small, so that several reads happen.
    int n = 0;
    while (request->Read(buf_.get(), 7, &n)) {
      if (n == 0) {
        Finish(request);
        return;
      }
      data.append(buf_->data(), n);
    }
    // Without the pending check, a read still on its way would be taken for the end and the loop
    // would quit with part of the body missing.
    if (!request->status().is_io_pending())
      Finish(request);
  }
  void Finish(URLRequest* request) {
    // The first call decides: a later one must not replace final_status or ask the loop to quit
    // again.
    if (finished)
      return;
    finished = true;
    // Copied, because the request made in Fetch is destroyed before the test looks at the outcome.
    final_status = request->status();
    // Quitting when idle lets tasks that are already queued run before Run returns.
    base::MessageLoop::current()->QuitWhenIdle();
  }
  scoped_refptr<IOBuffer> buf_;
};

// Logs the start and the end of requests in order and decides which files may be opened. The log
// grows over all fetches of one test, so indexes into events count from the fixture's setup.
class RecordingNetworkDelegate : public NetworkDelegate {
 public:
  std::vector<std::string> events;

 private:
  // OK lets the request go on at once, so the callback is not needed, and leaving new_url alone
  // keeps the requested address.
  int OnBeforeURLRequest(URLRequest* request,
                         const CompletionCallback& callback,
                         GURL* new_url) override {
    events.push_back("before:" + request->url().spec());
    return OK;
  }
  void OnCompleted(URLRequest* request, bool started) override {
    events.push_back("completed:" + IntToStatus(request->status()));
  }
  // Only the last path component counts, so a file called secret.txt is refused in whatever folder
  // it lies. FileErrors expects this refusal to surface as ERR_ACCESS_DENIED.
  bool OnCanAccessFile(const URLRequest& request,
                       const base::FilePath& path) const override {
    return path.BaseName().value() != "secret.txt";
  }
  // Gives "status/error" as plain numbers; a successful request with no error reads "0/0".
  static std::string IntToStatus(const URLRequestStatus& s) {
    return std::to_string(s.status()) + "/" + std::to_string(s.error());
  }
};

// Answers a request from a string in memory. URLRequestSimpleJob asks GetData for the type and
// body and serves the reads from them.
class StringJob : public URLRequestSimpleJob {
 public:
  StringJob(URLRequest* r, NetworkDelegate* d, const std::string& body)
      : URLRequestSimpleJob(r, d), body_(body) {}

 private:
  // Being private, the destructor keeps these jobs off the stack and stops outside code from
  // deleting one directly.
  ~StringJob() override = default;
  int GetData(std::string* mime_type,
              std::string* charset,
              std::string* data,
              const CompletionCallback& callback) const override {
    *mime_type = "text/plain";
    *data = body_;
    // OK says that the data is filled in already, so the callback is never run.
    return OK;
  }
  // Has to be a copy: MaybeInterceptRequest passes a temporary string that is gone once its return
  // statement ends.
  std::string body_;
};

class PrefixInterceptor : public URLRequestInterceptor {
 public:
  explicit PrefixInterceptor(const std::string& tag) : tag_(tag) {}
  // The tag may stand anywhere in the path, not just at its start. Returning nullptr declines the
  // request and leaves it to the next factory inward.
  URLRequestJob* MaybeInterceptRequest(URLRequest* request,
                                       NetworkDelegate* d) const override {
    if (request->url().path().find(tag_) == std::string::npos)
      return nullptr;
    return new StringJob(request, d, "intercepted by " + tag_);
  }

 private:
  std::string tag_;
};

// Reports headers first and has its bytes only later, so that the first
// read is always pending (the shape of the built-in page jobs).
class LateJob : public URLRequestJob {
 public:
  LateJob(URLRequest* r, NetworkDelegate* d, bool fail)
      : URLRequestJob(r, d), fail_(fail), weak_factory_(this) {}

  // Only posts a task, so Start returns before the delegate hears anything. The weak pointer turns
  // the task into a no-op if the job is destroyed first.
  void Start() override {
    base::MessageLoop::current()->PostTask(
        FROM_HERE, base::Bind(&LateJob::Deliver, weak_factory_.GetWeakPtr()));
  }
  // Before the data is there, the read is marked IO_PENDING and its buffer kept for Deliver.
  // Afterwards it copies what fits, and true with zero bytes tells the caller that the body has
  // ended.
  bool ReadRawData(IOBuffer* buf, int size, int* bytes_read) override {
    if (!loaded_) {
      SetStatus(URLRequestStatus(URLRequestStatus::IO_PENDING, 0));
      // Holding a reference keeps the buffer alive until Deliver fills it.
      pending_buf_ = buf;
      return false;
    }
    // For the ten bytes of "late bytes" and a 7-byte buffer this gives 7, then 3, then 0 as
    // offset_ moves from 0 to 7 to 10.
    int n = std::min<int>(size, static_cast<int>(data_.size() - offset_));
    memcpy(buf->data(), data_.data() + offset_, n);
    offset_ += n;
    *bytes_read = n;
    return true;
  }

 private:
  ~LateJob() override = default;
  // The order matters: the headers go out while loaded_ is still false, so the read that the
  // delegate makes from OnResponseStarted has to wait. Setting loaded_ first would let that read
  // complete at once and the pending path would go untested.
  void Deliver() {
    NotifyHeadersComplete();  // The delegate's first read happens here.
    if (fail_) {
      // By now the headers are out and a read is pending, so the failure reaches a delegate that
      // has started but holds no data.
      NotifyDone(URLRequestStatus(URLRequestStatus::FAILED, ERR_FAILED));
      return;
    }
    loaded_ = true;
    data_ = "late bytes";
    if (pending_buf_) {
      int n = 0;
      // The size is the one TestDelegate reads with. As loaded_ is now true, this call takes the
      // copying branch.
      ReadRawData(pending_buf_.get(), 7, &n);
      // The buffer is dropped and the pending status replaced before the notification, because
      // NotifyReadComplete can lead the delegate straight back into ReadRawData for the remaining
      // bytes.
      pending_buf_ = nullptr;
      SetStatus(URLRequestStatus());
      NotifyReadComplete(n);
    }
  }
  bool fail_;
  bool loaded_ = false;
  std::string data_;
  size_t offset_ = 0;
  scoped_refptr<IOBuffer> pending_buf_;
  // Declared last, so it is destroyed first and the weak pointers are dead before the other
  // members go.
  base::WeakPtrFactory<LateJob> weak_factory_;
};

class LateHandler : public URLRequestJobFactory::ProtocolHandler {
 public:
  URLRequestJob* MaybeCreateJob(URLRequest* r,
                                NetworkDelegate* d) const override {
    // Only the exact address late:fail makes a failing job; other late: addresses deliver their
    // bytes.
    return new LateJob(r, d, r->url().spec() == "late:fail");
  }
};

// Gives each test a message loop, a temporary folder and a request context whose factory knows
// file, data and late. Fetch leaves the type and the redirect chain length of the latest request
// in last_mime_ and last_chain_, so check them before the next Fetch.
class URLRequestTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.CreateUniqueTempDir());
    factory_ = new URLRequestJobFactoryImpl;
    // The file handler is given this loop's own task runner, so its file work gets done while
    // Fetch runs the loop.
    factory_->SetProtocolHandler("file",
                                 new FileProtocolHandler(loop_.task_runner()));
    factory_->SetProtocolHandler("data", new DataProtocolHandler);
    factory_->SetProtocolHandler("late", new LateHandler);
    // job_factory_ owns the object from here on; factory_ stays as a plain pointer to the concrete
    // type.
    job_factory_.reset(factory_);
    context_.set_job_factory(job_factory_.get());
    context_.set_network_delegate(&network_delegate_);
  }

  // Runs |url| to completion and returns the delegate's record.
  void Fetch(const GURL& url, TestDelegate* d) {
    scoped_ptr<URLRequest> r = context_.CreateRequest(url, DEFAULT_PRIORITY, d);
    r->Start();
    // Returns only after the delegate's Finish asks the loop to quit, so a request that never
    // reports an end would hang the test here.
    loop_.Run();
    // Cleared first, so that a request without a type cannot show the previous one's.
    last_mime_.clear();
    r->GetMimeType(&last_mime_);
    // The chain holds the first address plus one for each redirect: 1 for a direct answer, 2 after
    // one redirect.
    last_chain_ = r->url_chain().size();
  }

  // Members are destroyed in reverse order, so the loop outlives everything below it, and context_
  // goes before the factory and network delegate it points to.
  base::MessageLoopForIO loop_;
  base::ScopedTempDir temp_;
  URLRequestJobFactoryImpl* factory_;
  scoped_ptr<URLRequestJobFactory> job_factory_;
  RecordingNetworkDelegate network_delegate_;
  URLRequestContext context_;
  std::string last_mime_;
  size_t last_chain_ = 0;
};

TEST_F(URLRequestTest, FileJobStreamsFileWithMimeType) {
  // With "end" the body is 1003 bytes, and 143 reads of 7 make 1001, so at least one read comes
  // back short. The different tail shows up a lost ending.
  std::string body(1000, 'x');
  body += "end";
  base::FilePath file = temp_.path().Append("page.html");
  ASSERT_TRUE(base::WriteFile(file, body));
  TestDelegate d;
  Fetch(FilePathToFileURL(file), &d);
  EXPECT_TRUE(d.final_status.is_success());
  EXPECT_EQ(body, d.data);
  EXPECT_EQ("text/html", last_mime_);
  // One event from before the request and one from its completion; a further entry would mean that
  // a hook ran twice.
  ASSERT_EQ(2u, network_delegate_.events.size());
  EXPECT_EQ("completed:0/0", network_delegate_.events[1]);
}

// The open hop reads the first bytes ahead; the rest streams in chunks.
// Sizes around the read-ahead edge must arrive whole and in order.
TEST_F(URLRequestTest, FileJobSizesAroundReadAhead) {
  const int ahead = URLRequestFileJob::kReadAheadSize;
  // Size 0 must succeed with an empty body, and the largest size needs several chunks after the
  // bytes read ahead.
  for (int size : {0, 1, ahead - 1, ahead, ahead + 1, 3 * ahead + 17}) {
    std::string body;
    // Neighbouring letters differ (a, h, o, ...) and i / 251 shifts the pattern by one letter
    // every 251 bytes: byte 251 is 'q' where the plain pattern would give 'p'. A chunk that is
    // repeated, dropped or swapped therefore changes the comparison.
    for (int i = 0; i < size; ++i)
      body.push_back(static_cast<char>('a' + (i * 7 + i / 251) % 26));
    base::FilePath file = temp_.path().Append("f" + std::to_string(size));
    ASSERT_TRUE(base::WriteFile(file, body));
    TestDelegate d;
    Fetch(FilePathToFileURL(file), &d);
    EXPECT_TRUE(d.final_status.is_success()) << size;
    EXPECT_EQ(body, d.data) << size;
  }
}

TEST_F(URLRequestTest, FileErrors) {
  // The file really exists, so its error comes from OnCanAccessFile and not from a failed open.
  ASSERT_TRUE(base::WriteFile(temp_.path().Append("secret.txt"), "s"));
  struct {
    std::string url;
    int error;
  } cases[] = {
      {FilePathToFileURL(temp_.path().Append("missing.txt")).spec(),
       ERR_FILE_NOT_FOUND},
      {FilePathToFileURL(temp_.path().Append("secret.txt")).spec(),
       ERR_ACCESS_DENIED},
      {"file:///a/..%2F..%2Fetc/passwd", ERR_FILE_NOT_FOUND},
      {"nosuch://x/", ERR_UNKNOWN_URL_SCHEME},
  };
  // The row with %2F expects "not found": the encoded slashes must not act as separators that
  // climb out to another folder. The last row has a scheme with no handler and fails before any
  // file is involved.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    TestDelegate d;
    Fetch(GURL(c.url), &d);
    EXPECT_TRUE(d.started);
    EXPECT_EQ(URLRequestStatus::FAILED, d.final_status.status());
    EXPECT_EQ(c.error, d.final_status.error());
    EXPECT_TRUE(d.data.empty());
  }
}

TEST_F(URLRequestTest, FolderRedirectsThenLists) {
  base::FilePath dir = temp_.path().Append("sub");
  ASSERT_TRUE(base::CreateDirectory(dir));
  ASSERT_TRUE(base::WriteFile(dir.Append("<b>.txt"), "1"));
  ASSERT_TRUE(base::WriteFile(dir.Append("a.css"), "22"));
  TestDelegate d;
  // The address has no trailing slash, which is what triggers the redirect; the listing is served
  // from the second address.
  Fetch(FilePathToFileURL(dir), &d);
  ASSERT_EQ(1u, d.redirects.size());
  EXPECT_EQ('/', d.redirects[0].back());
  EXPECT_EQ(2u, last_chain_);
  EXPECT_TRUE(d.final_status.is_success());
  EXPECT_EQ("text/html", last_mime_);
  EXPECT_NE(std::string::npos, d.data.find("a.css"));
  // The markup in the name arrives escaped, never raw.
  EXPECT_EQ(std::string::npos, d.data.find("<b>.txt"));
  EXPECT_NE(std::string::npos, d.data.find("\\u0026lt;b\\u0026gt;.txt"));
}

TEST_F(URLRequestTest, DataURLs) {
  struct {
    const char* url;
    const char* mime;
    const char* body;
    bool ok;
  } cases[] = {
      {"data:text/html;charset=utf-8,%3Cp%3Ehi", "text/html", "<p>hi", true},
      {"data:;base64,aGVsbG8=", "text/plain", "hello", true},
      {"data:image/png;base64,aGVsbG8", "image/png", "hello", true},
      {"data:text/plain;base64,***", "", "", false},
      {"data:nocomma", "", "", false},
  };
  // The good rows cover a missing type, which falls back to text/plain, and base64 with and
  // without its padding. The bad rows have a payload that is not base64 and an address without a
  // comma.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    TestDelegate d;
    Fetch(GURL(c.url), &d);
    EXPECT_EQ(c.ok, d.final_status.is_success());
    if (c.ok) {
      EXPECT_EQ(c.body, d.data);
      EXPECT_EQ(c.mime, last_mime_);
    } else {
      EXPECT_EQ(ERR_INVALID_URL, d.final_status.error());
    }
  }
}

TEST_F(URLRequestTest, CancelBeforeResponseReportsAborted) {
  base::FilePath file = temp_.path().Append("a.txt");
  ASSERT_TRUE(base::WriteFile(file, "abc"));
  TestDelegate d;
  // Built by hand because Fetch runs a request to its end and leaves no room for a Cancel in
  // between.
  scoped_ptr<URLRequest> r =
      context_.CreateRequest(FilePathToFileURL(file), DEFAULT_PRIORITY, &d);
  r->Start();
  // Cancelling comes before the loop runs. The delegate must still be told, since its Finish is
  // what lets Run below return.
  r->Cancel();
  loop_.Run();
  EXPECT_TRUE(d.started);
  EXPECT_EQ(URLRequestStatus::CANCELED, d.final_status.status());
  EXPECT_EQ(ERR_ABORTED, d.final_status.error());
  EXPECT_TRUE(d.data.empty());
}

TEST_F(URLRequestTest, InterceptorsFirstIsOutermost) {
  scoped_ptr<URLRequestJobFactory> chain(std::move(job_factory_));
  // Each wrapper takes over the chain built so far, so the one added last is outermost and is
  // asked first. The move empties chain before reset stores the new wrapper in it.
  chain.reset(new URLRequestInterceptingJobFactory(
      std::move(chain),
      scoped_ptr<URLRequestInterceptor>(new PrefixInterceptor("two"))));
  chain.reset(new URLRequestInterceptingJobFactory(
      std::move(chain),
      scoped_ptr<URLRequestInterceptor>(new PrefixInterceptor("one"))));
  // The context still points at the inner factory, so without this call the interceptors would
  // never be asked.
  context_.set_job_factory(chain.get());
  TestDelegate d;
  // This path contains both tags, so the answer shows who was asked first. The next address
  // contains only "two": the outer interceptor declines it and the inner one answers.
  Fetch(GURL("data:,/one/two"), &d);
  EXPECT_EQ("intercepted by one", d.data);
  TestDelegate d2;
  Fetch(GURL("data:,two"), &d2);
  EXPECT_EQ("intercepted by two", d2.data);
  // Questions about schemes pass through both wrappers to the factory filled in SetUp. A redirect
  // to a file is refused although file is a handled scheme.
  EXPECT_TRUE(chain->IsHandledProtocol("file"));
  EXPECT_FALSE(chain->IsSafeRedirectTarget(GURL("file:///etc/passwd")));
  EXPECT_TRUE(chain->IsSafeRedirectTarget(GURL("https://x/")));
}

TEST_F(URLRequestTest, PendingFirstReadCompletesOrFails) {
  TestDelegate ok;
  Fetch(GURL("late:ok"), &ok);
  EXPECT_TRUE(ok.final_status.is_success());
  EXPECT_EQ("late bytes", ok.data);
  TestDelegate fail;
  Fetch(GURL("late:fail"), &fail);
  // LateJob sends its headers before failing, so the delegate has started even though the request
  // ends in an error.
  EXPECT_TRUE(fail.started);
  EXPECT_EQ(URLRequestStatus::FAILED, fail.final_status.status());
  EXPECT_EQ(ERR_FAILED, fail.final_status.error());
  EXPECT_TRUE(fail.data.empty());
}

TEST(JobFactoryTest, SetProtocolHandlerKeepsFirst) {
  URLRequestJobFactoryImpl factory;
  EXPECT_TRUE(factory.SetProtocolHandler("data", new DataProtocolHandler));
  // A scheme that already has a handler refuses a second one and reports it by returning false.
  EXPECT_FALSE(factory.SetProtocolHandler("data", new DataProtocolHandler));
  EXPECT_TRUE(factory.IsHandledProtocol("data"));
  // https counts as handled without being registered here, whereas app does not.
  EXPECT_TRUE(factory.IsHandledProtocol("https"));
  EXPECT_FALSE(factory.IsHandledProtocol("app"));
  // Passing nullptr removes the handler, after which the scheme is unknown again.
  EXPECT_TRUE(factory.SetProtocolHandler("data", nullptr));
  EXPECT_FALSE(factory.IsHandledProtocol("data"));
}

TEST(HttpResponseHeadersTest, ParsesRawText) {
  const char kRaw[] =
      "HTTP/1.1 302 Found\0Location: /x\0Set-Cookie: a=1, b\0"
      "Cache-Control: no-cache, max-age=60\0X-A: 1\0x-a: 2\0"
      "Content-Type: text/HTML; charset=\"UTF-8\"\0\0";
  // The length is given because a plain C string would stop at the first null. Subtracting 1 drops
  // only the terminator the compiler adds and keeps the two nulls that close the header block.
  std::string raw(kRaw, sizeof(kRaw) - 1);
  scoped_refptr<HttpResponseHeaders> h(new HttpResponseHeaders(raw));
  EXPECT_EQ(302, h->response_code());
  EXPECT_EQ("HTTP/1.1 302 Found", h->GetStatusLine());
  std::string v;
  // X-A and x-a are the same header, so their values are joined in order with a comma.
  EXPECT_TRUE(h->GetNormalizedHeader("x-A", &v));
  EXPECT_EQ("1, 2", v);
  EXPECT_TRUE(h->IsRedirect(&v));
  EXPECT_EQ("/x", v);
  std::string mime, charset;
  // Both parts come back in lower case, and the quotes around the charset are gone.
  EXPECT_TRUE(h->GetMimeTypeAndCharset(&mime, &charset));
  EXPECT_EQ("text/html", mime);
  EXPECT_EQ("utf-8", charset);
  EXPECT_TRUE(h->HasHeaderValue("cache-control", "NO-CACHE"));
  base::TimeDelta max_age;
  EXPECT_TRUE(h->GetMaxAgeValue(&max_age));
  EXPECT_EQ(60, max_age.InSeconds());
  // Set-Cookie values are not split at commas.
  void* iter = nullptr;
  // iter carries the position between calls: null starts the search, and the second call finds
  // nothing because the value with the comma counted as one.
  EXPECT_TRUE(h->EnumerateHeader(&iter, "set-cookie", &v));
  EXPECT_EQ("a=1, b", v);
  EXPECT_FALSE(h->EnumerateHeader(&iter, "set-cookie", &v));
  // Removing and adding both rebuild the raw text, which must still end in two nulls afterwards.
  h->RemoveHeader("x-a");
  h->AddHeader("Cache-Control: no-store");
  EXPECT_FALSE(h->HasHeader("X-A"));
  EXPECT_EQ(std::string::npos, h->raw_headers().find("X-A"));
  EXPECT_EQ(std::string("\0\0", 2),
            h->raw_headers().substr(h->raw_headers().size() - 2));
}

TEST(HttpResponseHeadersTest, MalformedStatusLines) {
  struct {
    const char* wire;
    int code;
    const char* status;
  } cases[] = {
      {"garbage\r\nA: b\r\n\r\n", 200, "HTTP/1.0 200 OK"},
      {"HTTP/1.1 404\r\n\r\n", 404, "HTTP/1.1 404"},
      {"junkHTTP/1.1 500 Oops\r\n\r\n", 500, "HTTP/1.1 500 Oops"},
      {"", 200, "HTTP/1.0 200 OK"},
  };
  // A first line without a usable status falls back to HTTP/1.0 200 OK, as does empty input. Text
  // before "HTTP/" is skipped, and a missing reason phrase stays missing.
  for (const auto& c : cases) {
    scoped_refptr<HttpResponseHeaders> h(
        new HttpResponseHeaders(HttpUtil::AssembleRawHeaders(c.wire)));
    EXPECT_EQ(c.code, h->response_code()) << c.wire;
    EXPECT_EQ(c.status, h->GetStatusLine()) << c.wire;
  }
}

TEST(HttpUtilTest, AssembleFoldsContinuationLines) {
  std::string raw = HttpUtil::AssembleRawHeaders(
      "HTTP/1.1 200 OK\r\nA: one\r\n  two\r\nB: 3\r\n\r\nbody");
  // The explicit length keeps the embedded nulls: 15 + 1, 10 + 1 and 4 + 1 for the three lines,
  // plus the closing null, make 33. The line break and indent fold into one space, and the body is
  // left out.
  EXPECT_EQ(std::string("HTTP/1.1 200 OK\0A: one two\0B: 3\0\0", 33), raw);
}

TEST(HttpUtilTest, AcceptLanguageAndDates) {
  // The first language carries no weight and each later one drops by 0.2, giving 0.8 and then 0.6.
  EXPECT_EQ("de,en-us;q=0.8,en;q=0.6",
            GenerateAcceptLanguageHeader("de,en-us,en"));
  EXPECT_EQ("en-us,en;q=0.8", GenerateAcceptLanguageHeader("en-us,en"));
  base::Time t;
  ASSERT_TRUE(HttpUtil::ParseDate("Sun, 06 Nov 1994 08:49:37 GMT", &t));
  EXPECT_EQ(784111777, (t - base::Time::UnixEpoch()).InSeconds());
  // The older format has a two-digit year; 94 must be read as 1994 to give the same second as
  // above.
  ASSERT_TRUE(HttpUtil::ParseDate("Sunday, 06-Nov-94 08:49:37 GMT", &t));
  EXPECT_EQ(784111777, (t - base::Time::UnixEpoch()).InSeconds());
  EXPECT_FALSE(HttpUtil::ParseDate("yesterday", &t));
}

TEST(MimeUtilTest, Table) {
  std::string mime;
  EXPECT_TRUE(GetMimeTypeFromFile(base::FilePath("/a/b.JS"), &mime));
  EXPECT_EQ("application/javascript", mime);
  EXPECT_TRUE(GetMimeTypeFromExtension("woff2", &mime));
  EXPECT_EQ("font/woff2", mime);
  // A marker value: a failed lookup must leave the output string alone.
  mime = "unchanged";
  EXPECT_FALSE(GetMimeTypeFromExtension("exe", &mime));
  EXPECT_FALSE(GetMimeTypeFromFile(base::FilePath("/a/noext"), &mime));
  EXPECT_EQ("unchanged", mime);
}

TEST(NetErrorsTest, Names) {
  EXPECT_EQ("net::ERR_FILE_NOT_FOUND", ErrorToString(ERR_FILE_NOT_FOUND));
  EXPECT_EQ("net::OK", ErrorToString(OK));
  // A code without a name still yields printable text.
  EXPECT_EQ("net::<unknown>", ErrorToString(-9999));
  EXPECT_TRUE(IsCertificateError(ERR_CERT_AUTHORITY_INVALID));
  EXPECT_FALSE(IsCertificateError(ERR_FAILED));
}

}  // namespace
}  // namespace net
