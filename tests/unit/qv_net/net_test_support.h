// Shared pieces of the network tests: the browser threads the network code
// runs on (UI on the test's thread, IO, FILE and CACHE real, the blocking
// pool), a getter for hand-made contexts, and a fetch helper that runs one
// request on the IO thread while the UI loop keeps turning.

#ifndef TESTS_UNIT_QV_NET_NET_TEST_SUPPORT_H_
#define TESTS_UNIT_QV_NET_NET_TEST_SUPPORT_H_

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/bind.h"
#include "base/files/file_path.h"
#include "base/message_loop/message_loop.h"
#include "base/message_loop/message_loop_proxy.h"
#include "base/run_loop.h"
#include "base/synchronization/waitable_event.h"
#include "base/time/time.h"
#include "content/browser/browser_thread_impl.h"
#include "content/browser/notification_service_impl.h"
#include "content/public/browser/browser_thread.h"
#include "net/base/io_buffer.h"
#include "net/base/net_errors.h"
#include "net/http/http_response_headers.h"
#include "net/url_request/url_request.h"
#include "net/url_request/url_request_context.h"
#include "net/url_request/url_request_context_getter.h"
#include "net/url_request/url_request_context_storage.h"
#include "url/gurl.h"
#include "url/url_util.h"
#include "tests/unit/test_support/run_until.h"

namespace qv {
namespace test {

// Runs on the test's (UI) thread; every wait is bounded.
class NetThreads {
 public:
  NetThreads()
      : loop_(base::MessageLoop::TYPE_UI),
        ui_thread_(content::BrowserThread::UI, &loop_),
        io_thread_(content::BrowserThread::IO),
        file_thread_(content::BrowserThread::FILE),
        cache_thread_(content::BrowserThread::CACHE) {
    // The content client registers "app" in real processes.
    url::AddStandardScheme("app");
    content::BrowserThreadImpl::CreateBlockingPool();
    io_thread_.Start();
    file_thread_.Start();
    cache_thread_.Start();
  }

  ~NetThreads() {
    Flush();
    cache_thread_.Stop();
    io_thread_.Stop();
    file_thread_.Stop();
    content::BrowserThreadImpl::ShutdownThreadPool();
    base::RunLoop().RunUntilIdle();
  }

  // Runs |task| on the IO thread and waits for it.
  static void RunOnIO(const std::function<void()>& task) {
    base::WaitableEvent done(false, false);
    content::BrowserThread::PostTask(
        content::BrowserThread::IO, FROM_HERE,
        base::Bind(
            [](std::function<void()> task, base::WaitableEvent* done) {
              task();
              done->Signal();
            },
            task, base::Unretained(&done)));
    CHECK(done.TimedWait(base::TimeDelta::FromSeconds(20)));
  }

  // Lets queued work of every thread run: IO, then FILE and CACHE, then
  // what they posted back to UI.
  void Flush() {
    for (int i = 0; i < 2; ++i) {
      RunOnIO([] {});
      for (content::BrowserThread::ID id :
           {content::BrowserThread::FILE, content::BrowserThread::CACHE}) {
        base::WaitableEvent done(false, false);
        if (content::BrowserThread::PostTask(
                id, FROM_HERE,
                base::Bind(&base::WaitableEvent::Signal,
                           base::Unretained(&done)))) {
          CHECK(done.TimedWait(base::TimeDelta::FromSeconds(20)));
        }
      }
      base::RunLoop().RunUntilIdle();
    }
  }

  // Turns the UI loop until |done| holds; false after |timeout|.
  bool RunUntil(const std::function<bool()>& done,
                base::TimeDelta timeout = base::TimeDelta::FromSeconds(20)) {
    return testing_support::RunLoopUntil(
        &loop_, done, timeout, base::TimeDelta::FromMilliseconds(2));
  }

 private:
  base::MessageLoop loop_;
  content::NotificationServiceImpl notification_service_;
  content::BrowserThreadImpl ui_thread_;
  content::BrowserThreadImpl io_thread_;
  content::BrowserThreadImpl file_thread_;
  content::BrowserThreadImpl cache_thread_;
};

// A getter over a context that |build| fills in on the IO thread; parts
// given to the storage live as long as the context.
class TestContextGetter : public net::URLRequestContextGetter {
 public:
  typedef std::function<void(net::URLRequestContext*,
                             net::URLRequestContextStorage*)>
      Builder;

  explicit TestContextGetter(const Builder& build) : build_(build) {}

  net::URLRequestContext* GetURLRequestContext() override {
    if (!context_) {
      context_.reset(new net::URLRequestContext());
      storage_.reset(new net::URLRequestContextStorage(context_.get()));
      build_(context_.get(), storage_.get());
    }
    return context_.get();
  }
  scoped_refptr<base::SingleThreadTaskRunner> GetNetworkTaskRunner()
      const override {
    return content::BrowserThread::GetMessageLoopProxyForThread(
        content::BrowserThread::IO);
  }

 private:
  ~TestContextGetter() override = default;

  Builder build_;
  std::unique_ptr<net::URLRequestContext> context_;
  std::unique_ptr<net::URLRequestContextStorage> storage_;
};

struct FetchResult {
  bool finished = false;
  int error = net::OK;
  std::string body;
  std::string mime_type;
  scoped_refptr<net::HttpResponseHeaders> headers;
  std::vector<GURL> url_chain;
};

// Reads the whole response, reading at once from OnResponseStarted (so a
// job whose bytes come later sees a pending read).
class FetchDelegate : public net::URLRequest::Delegate {
 public:
  explicit FetchDelegate(FetchResult* result)
      : result_(result), buffer_(new net::IOBuffer(kBufferSize)) {}

  void OnResponseStarted(net::URLRequest* request) override {
    result_->headers = request->response_headers();
    request->GetMimeType(&result_->mime_type);
    if (!request->status().is_success()) {
      Finish(request);
      return;
    }
    ReadMore(request);
  }

  void OnReadCompleted(net::URLRequest* request, int bytes_read) override {
    if (bytes_read <= 0) {
      Finish(request);
      return;
    }
    result_->body.append(buffer_->data(), bytes_read);
    ReadMore(request);
  }

 private:
  static const int kBufferSize = 16;  // Small: many reads per page.

  void ReadMore(net::URLRequest* request) {
    int n = 0;
    while (request->Read(buffer_.get(), kBufferSize, &n)) {
      if (n <= 0) {
        Finish(request);
        return;
      }
      result_->body.append(buffer_->data(), n);
    }
    if (!request->status().is_io_pending())
      Finish(request);
  }

  void Finish(net::URLRequest* request) {
    if (result_->finished)
      return;
    result_->error =
        request->status().is_success() ? net::OK : request->status().error();
    result_->url_chain = request->url_chain();
    result_->finished = true;
  }

  FetchResult* result_;
  scoped_refptr<net::IOBuffer> buffer_;
};

// Fetches |url| through |getter| on the IO thread, turning the UI loop
// meanwhile. |result.finished| is false when it timed out.
inline FetchResult Fetch(NetThreads* threads,
                         net::URLRequestContextGetter* getter,
                         const GURL& url) {
  struct State {
    FetchResult result;
    std::unique_ptr<FetchDelegate> delegate;
    std::unique_ptr<net::URLRequest> request;
    base::WaitableEvent done{true, false};
  };
  std::shared_ptr<State> state(new State);
  scoped_refptr<net::URLRequestContextGetter> keep(getter);
  content::BrowserThread::PostTask(
      content::BrowserThread::IO, FROM_HERE,
      base::Bind(
          [](std::shared_ptr<State> state,
             scoped_refptr<net::URLRequestContextGetter> getter, GURL url) {
            state->delegate.reset(new FetchDelegate(&state->result));
            state->request = getter->GetURLRequestContext()->CreateRequest(
                url, net::DEFAULT_PRIORITY, state->delegate.get());
            state->request->Start();
          },
          state, keep, url));
  threads->RunUntil([&] {
    bool finished = false;
    NetThreads::RunOnIO([&] { finished = state->result.finished; });
    return finished;
  });
  NetThreads::RunOnIO([&] {
    state->request.reset();
    state->delegate.reset();
  });
  return state->result;
}

}  // namespace test
}  // namespace qv

#endif  // TESTS_UNIT_QV_NET_NET_TEST_SUPPORT_H_
