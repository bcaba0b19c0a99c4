// The "app" scheme: URL to path mapping, containment, headers and MIME
// types, folder listings.

#include <sys/stat.h>
#include <utime.h>

#include <atomic>
#include <regex>
#include <string>

#include <gtest/gtest.h>
#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"
#include "base/strings/string_piece.h"
#include "base/threading/sequenced_worker_pool.h"
#include "content/public/browser/browser_thread.h"
#include "net/base/net_errors.h"
#include "net/base/net_module.h"
#include "net/url_request/url_request_job_factory_impl.h"
#include "src/net/app_path.h"
#include "src/net/app_protocol_handler.h"
#include "src/net/shell_network_delegate.h"
#include "src/net/url_request_qv_app_job.h"
#include "tests/unit/qv_net/net_test_support.h"
#include "url/gurl.h"
#include "url/url_util.h"

namespace qv {
namespace {

// The listing test looks for this text at the very start of a folder's page, which shows that the
// page was built from the provided resource.
const char kListingTemplate[] = "<!-- listing template -->\n";

// Stands in for the application's resource bundle. Any id but 4000 gives an empty piece. The
// returned piece does not own its bytes, which works because the template is a static array.
base::StringPiece TestResource(int id) {
  return id == 4000 ? base::StringPiece(kListingTemplate) : base::StringPiece();
}

// Pure mapping: the folder /pkg need not exist. The scheme must be registered as standard first,
// or GURL would not split off the host and resolve dot segments. Host, port, credentials, query
// and fragment have no effect on the path. For "/a/../../../etc/passwd" the parser cancels "a"
// with the first ".." and drops the other two at the top, leaving "/etc/passwd", which lands under
// /pkg.
TEST(AppPathTest, MapsURLsUnderTheRoot) {
  url::AddStandardScheme("app");
  const base::FilePath root("/pkg");
  struct Case {
    const char* url;
    int error;
    const char* path;
  } cases[] = {
      {"app://host/index.html", net::OK, "/pkg/index.html"},
      {"app://other-host:99/index.html", net::OK, "/pkg/index.html"},
      {"app://user:pw@h/a/b.js?x=1#frag", net::OK, "/pkg/a/b.js"},
      {"app://h/", net::OK, "/pkg/"},
      {"app://h/sub/", net::OK, "/pkg/sub/"},
      {"app://h/sub", net::OK, "/pkg/sub"},
      {"app://h//double//slash", net::OK, "/pkg/double/slash"},
      {"app://h/with%20blank.txt", net::OK, "/pkg/with blank.txt"},
      // Dot segments are resolved by the URL parser before mapping.
      {"app://h/a/../../../etc/passwd", net::OK, "/pkg/etc/passwd"},
      {"app://h/%2e%2e/%2e%2e/etc/passwd", net::OK, "/pkg/etc/passwd"},
      // Decoding must not make new segments or names.
      {"app://h/..%2F..%2Fetc%2Fpasswd", net::ERR_ACCESS_DENIED, ""},
      {"app://h/a%2fb", net::ERR_ACCESS_DENIED, ""},
      {"app://h/..%5C..%5Cetc", net::ERR_ACCESS_DENIED, ""},
      {"app://h/a%5cb", net::ERR_ACCESS_DENIED, ""},
      {"app://h/file%00.html", net::ERR_ACCESS_DENIED, ""},
  };
  for (const Case& c : cases) {
    // Declared inside the loop so that each case starts with an empty path; the refused cases then
    // show that no path is handed out with the error.
    base::FilePath path;
    EXPECT_EQ(c.error, AppURLToFilePath(root, GURL(c.url), &path)) << c.url;
    EXPECT_EQ(c.path, path.value()) << c.url;
  }
}

// Lays out a package folder "pkg" beside a folder "outside", with links from the package to both
// sides. The containment tests use these files directly, and the protocol handler tests inherit
// them and reach them through URLs.
class AppContainmentTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.CreateUniqueTempDir());
    root_ = dir_.path().Append("pkg");
    outside_ = dir_.path().Append("outside");
    ASSERT_TRUE(base::CreateDirectory(root_.Append("sub")));
    ASSERT_TRUE(base::CreateDirectory(outside_));
    ASSERT_TRUE(base::WriteFile(root_.Append("index.html"), "<p>index</p>"));
    ASSERT_TRUE(base::WriteFile(root_.Append("sub/page.txt"), "page"));
    ASSERT_TRUE(base::WriteFile(outside_.Append("secret.txt"), "SECRET"));
    // The target comes first, then the link. This one is a single file inside the package whose
    // contents lie outside it.
    ASSERT_TRUE(base::CreateSymbolicLink(outside_.Append("secret.txt"),
                                         root_.Append("leak.txt")));
    // Links a whole folder, so that a path can leave the package through a link in its middle, as
    // "leakdir/secret.txt" does, and not just at its last name.
    ASSERT_TRUE(base::CreateSymbolicLink(outside_, root_.Append("leakdir")));
    ASSERT_TRUE(base::CreateSymbolicLink(root_.Append("sub/page.txt"),
                                         root_.Append("alias.txt")));
  }

  base::ScopedTempDir dir_;
  base::FilePath root_;
  base::FilePath outside_;
};

// Containment is judged on the path with its links resolved, so "alias.txt" passes and "leak.txt"
// does not, though both are links directly under the root. A path that does not exist cannot be
// resolved, so "leakdir/missing" reports a missing file even though the folder it names is
// outside.
TEST_F(AppContainmentTest, ResolvesLinksBeforeComparing) {
  struct Case {
    const char* relative;
    int error;
  } cases[] = {
      {"index.html", net::OK},
      {"alias.txt", net::OK},  // A link that stays inside.
      {"sub/", net::OK},
      {"", net::OK},  // The root itself.
      {"missing.html", net::ERR_FILE_NOT_FOUND},
      {"leak.txt", net::ERR_ACCESS_DENIED},
      {"leakdir/secret.txt", net::ERR_ACCESS_DENIED},
      {"leakdir/", net::ERR_ACCESS_DENIED},
      {"leakdir/missing", net::ERR_FILE_NOT_FOUND},
  };
  for (const Case& c : cases) {
    base::FilePath resolved;
    EXPECT_EQ(c.error,
              ResolvePathUnderRoot(root_, root_.Append(c.relative), &resolved))
        << c.relative;
    // The resolved path is filled in exactly when the call succeeds, so a caller that overlooked
    // the error would hold an empty path.
    EXPECT_EQ(c.error == net::OK, !resolved.empty()) << c.relative;
  }
  // A root named through a link works the same.
  base::FilePath root_link = dir_.path().Append("root-link");
  // The root has to be resolved as well. "root-link/index.html" resolves to "pkg/index.html",
  // which does not lie under "root-link" as written, so comparing with the unresolved root would
  // refuse every file.
  ASSERT_TRUE(base::CreateSymbolicLink(root_, root_link));
  base::FilePath resolved;
  EXPECT_EQ(net::OK, ResolvePathUnderRoot(
                         root_link, root_link.Append("index.html"), &resolved));
  EXPECT_EQ(
      net::ERR_ACCESS_DENIED,
      ResolvePathUnderRoot(root_link, root_link.Append("leak.txt"), &resolved));
  // A sibling whose name starts with the root's is outside.
  ASSERT_TRUE(base::CreateDirectory(dir_.path().Append("pkg2")));
  // As plain text ".../pkg2" begins with ".../pkg", so a bare prefix comparison would let it in.
  // The comparison has to stop at a path separator.
  EXPECT_EQ(net::ERR_ACCESS_DENIED,
            ResolvePathUnderRoot(root_, dir_.path().Append("pkg2"), &resolved));
}

// Raw header text keeps a zero byte after each line and one more at the end. The exact bytes are
// compared, so a change in the order, spelling or case of a header shows up here.
TEST(AppHeadersTest, BuildsTheRawHeaderText) {
  base::Time time = base::Time::FromInternalValue(13000000000000000LL);
  scoped_refptr<net::HttpResponseHeaders> headers =
      BuildHttpHeaders(std::string(), false, time);
  const std::string& raw = headers->raw_headers();
  std::string etag;
  ASSERT_TRUE(headers->GetNormalizedHeader("ETag", &etag));
  // Base64 of SHA-1("13000000000000000"), the decimal internal value.
  EXPECT_EQ("\"FM5paXyPfvd71sZ/Mn49+3KhnIg=\"", etag);
  // The lengths are given because a plain C string would end at the first zero byte. Here 15
  // characters of status line, one zero byte and the 6 of "ETag: " make 22. Any edit to these
  // literals needs its count redone.
  EXPECT_EQ(std::string("HTTP/1.1 200 OK\0ETag: ", 22) + etag +
                std::string("\0cache-control: no-cache\0\0", 26),
            raw);
  // The same time gives the same tag; another time another.
  std::string again, other;
  BuildHttpHeaders("", false, time)->GetNormalizedHeader("ETag", &again);
  // One microsecond is the smallest step of the internal value, and it must already give a
  // different tag.
  BuildHttpHeaders("", false, time + base::TimeDelta::FromMicroseconds(1))
      ->GetNormalizedHeader("ETag", &other);
  EXPECT_EQ(etag, again);
  EXPECT_NE(etag, other);

  // No time: neither tag nor cache-control; the optional lines in order.
  EXPECT_EQ(std::string("HTTP/1.1 200 OK\0\0", 17),
            BuildHttpHeaders("", false, base::Time())->raw_headers());
  // The count is 16 for the status line with its zero byte, 27 for the policy line with its own,
  // 30 for the origin line and 2 closing zero bytes: 75.
  EXPECT_EQ(std::string("HTTP/1.1 200 OK\0Content-Security-Policy: a\0"
                        "Access-Control-Allow-Origin: *\0\0",
                        75),
            BuildHttpHeaders("a", true, base::Time())->raw_headers());
}

// Sends URLs through a full request context with the "app" handler installed, on top of the
// package folder laid out by the base fixture.
class AppProtocolHandlerTest : public AppContainmentTest {
 protected:
  void SetUp() override {
    // Must come first: it creates the folders that the files below are written into and sets
    // root_, which the handler is given.
    AppContainmentTest::SetUp();
    net::NetModule::SetResourceProvider(&TestResource);
    ASSERT_TRUE(base::WriteFile(root_.Append("style.css"), "a{}"));
    ASSERT_TRUE(base::WriteFile(root_.Append("sub/<b>&x.txt"), "x"));
    // A lambda cannot capture a member by value by naming it, so the root is copied to a local.
    // The callback then holds its own copy and does not depend on the fixture.
    base::FilePath root = root_;
    getter_ = new test::TestContextGetter(
        [root](net::URLRequestContext* c,
               net::URLRequestContextStorage* storage) {
          auto* factory = new net::URLRequestJobFactoryImpl();
          factory->SetProtocolHandler("app", new AppProtocolHandler(root));
          // The context keeps a bare pointer to the delegate, so the delegate must outlive it; a
          // static does. It cannot simply be left out, because without a delegate the requests are
          // refused.
          static content::ShellNetworkDelegate delegate(nullptr);
          c->set_network_delegate(&delegate);
          storage->set_job_factory(factory);
        });
  }

  // The resource provider is global to the process, so it is taken back here or later tests would
  // inherit it. The context is released while the threads are still there.
  void TearDown() override {
    net::NetModule::SetResourceProvider(nullptr);
    getter_ = nullptr;
  }

  // Uses whatever getter_ holds at the time of the call, so a test can replace the context and
  // keep calling this. A fetch that does not finish is reported with its URL, and the test goes
  // on.
  test::FetchResult Fetch(const std::string& url) {
    test::FetchResult result = test::Fetch(&threads_, getter_.get(), GURL(url));
    EXPECT_TRUE(result.finished) << url;
    return result;
  }

  // Declared before getter_ and so destroyed after it; the context must not outlive the threads it
  // works on.
  test::NetThreads threads_;
  scoped_refptr<test::TestContextGetter> getter_;
};

TEST_F(AppProtocolHandlerTest, ServesPackageFilesWhateverTheHost) {
  test::FetchResult a = Fetch("app://a/index.html");
  test::FetchResult b = Fetch("app://b/index.html");
  EXPECT_EQ(net::OK, a.error);
  EXPECT_EQ("<p>index</p>", a.body);
  EXPECT_EQ(a.body, b.body);
  EXPECT_EQ("text/html", a.mime_type);
  EXPECT_EQ("text/css", Fetch("app://a/style.css").mime_type);
  // A link inside the package is followed; the MIME type follows the name.
  test::FetchResult alias = Fetch("app://a/alias.txt");
  EXPECT_EQ("page", alias.body);
  EXPECT_EQ("text/plain", alias.mime_type);

  // Fatal, since the lines below go through the pointer.
  ASSERT_TRUE(a.headers);
  EXPECT_EQ("HTTP/1.1 200 OK", a.headers->GetStatusLine());
  EXPECT_TRUE(a.headers->HasHeaderValue("cache-control", "no-cache"));
  // The handler was created with a root alone, so neither optional header line may appear.
  EXPECT_FALSE(a.headers->HasHeader("Content-Security-Policy"));
  EXPECT_FALSE(a.headers->HasHeader("Access-Control-Allow-Origin"));
}

TEST_F(AppProtocolHandlerTest, ETagFollowsTheModificationTime) {
  std::string first, second, touched;
  ASSERT_TRUE(
      Fetch("app://h/index.html").headers->GetNormalizedHeader("ETag", &first));
  ASSERT_TRUE(Fetch("app://h/index.html")
                  .headers->GetNormalizedHeader("ETag", &second));
  EXPECT_EQ(first, second);
  // A SHA-1 digest has 20 bytes. In Base64 the first 18 give 24 characters, and the last 2 give 3
  // characters and one "=", hence 27 characters and the padding. The quotes belong to the value.
  EXPECT_TRUE(std::regex_match(first, std::regex("\"[A-Za-z0-9+/]{27}=\"")));

  // Sets the access and modification times, in seconds, without touching the contents, so the new
  // tag can come just from the time. Rewriting the file instead might leave the time unchanged on
  // a coarse clock.
  struct utimbuf times = {1000000000, 1000000000};
  ASSERT_EQ(0, utime(root_.Append("index.html").value().c_str(), &times));
  ASSERT_TRUE(Fetch("app://h/index.html")
                  .headers->GetNormalizedHeader("ETag", &touched));
  EXPECT_NE(first, touched);
}

// The same refusals as in the mapping and containment tests, now seen by a client of the whole
// network stack. "/../outside/secret.txt" becomes "/outside/secret.txt" in the parser and maps to
// a file below the root that does not exist, so it is reported as missing and not as denied.
TEST_F(AppProtocolHandlerTest, RefusesEverythingOutsideTheRoot) {
  struct Case {
    const char* url;
    int error;
  } cases[] = {
      {"app://h/..%2F..%2Foutside%2Fsecret.txt", net::ERR_ACCESS_DENIED},
      {"app://h/..%5Coutside%5Csecret.txt", net::ERR_ACCESS_DENIED},
      {"app://h/index.html%00.txt", net::ERR_ACCESS_DENIED},
      {"app://h/leak.txt", net::ERR_ACCESS_DENIED},
      {"app://h/leakdir/secret.txt", net::ERR_ACCESS_DENIED},
      {"app://h/leakdir/", net::ERR_ACCESS_DENIED},
      // Resolved by the URL parser to a name inside the root.
      {"app://h/../outside/secret.txt", net::ERR_FILE_NOT_FOUND},
      {"app://h/%2e%2e/outside/secret.txt", net::ERR_FILE_NOT_FOUND},
      {"app://h/missing.html", net::ERR_FILE_NOT_FOUND},
  };
  for (const Case& c : cases) {
    test::FetchResult result = Fetch(c.url);
    EXPECT_EQ(c.error, result.error) << c.url;
    // Checks the body apart from the error, because a request could deliver bytes and still end
    // with the right error code.
    EXPECT_EQ(std::string::npos, result.body.find("SECRET")) << c.url;
  }
}

// Counts the tasks that go to the file thread.
class CountingTaskRunner : public base::TaskRunner {
 public:
  bool PostDelayedTask(const tracked_objects::Location& from_here,
                       const base::Closure& task,
                       base::TimeDelta delay) override {
    // Counted when posted, not when run, so the number tells how often a request turned to this
    // runner.
    ++posted;
    return content::BrowserThread::GetBlockingPool()
        ->GetTaskRunnerWithShutdownBehavior(
            base::SequencedWorkerPool::SKIP_ON_SHUTDOWN)
        ->PostDelayedTask(from_here, task, delay);
  }
  // Answering false on every thread tells callers that they must post their work, which is what
  // makes it countable.
  bool RunsTasksOnCurrentThread() const override { return false; }
  // Atomic because requests post from another thread while the test reads the count on its own.
  std::atomic<int> posted{0};

 private:
  // The runner is reference counted. A private destructor keeps it from being put on the stack or
  // deleted directly.
  ~CountingTaskRunner() override = default;
};

TEST_F(AppProtocolHandlerTest, CachedFilesOpenOnTheRequestsThreadChecked) {
  scoped_refptr<CountingTaskRunner> runner = new CountingTaskRunner();
  base::FilePath root = root_;
  // Replaces the fixture's context, so every Fetch() below goes through a handler that posts its
  // file work to the counting runner.
  getter_ = new test::TestContextGetter(
      [root, runner](net::URLRequestContext* c,
                     net::URLRequestContextStorage* storage) {
        auto* factory = new net::URLRequestJobFactoryImpl();
        factory->SetProtocolHandler("app",
                                    new AppProtocolHandler(root, runner));
        static content::ShellNetworkDelegate delegate(nullptr);
        c->set_network_delegate(&delegate);
        storage->set_job_factory(factory);
      });
  ASSERT_TRUE(
      base::WriteFile(root_.Append("big.bin"), std::string(200 * 1024, 'b')));
  // The first request finds the root's resolved path the long way.
  EXPECT_EQ("<p>index</p>", Fetch("app://h/index.html").body);
  struct Case {
    const char* url;
    int error;
    const char* body;  // Null: not compared.
    bool file_thread;  // Whether the file thread was needed.
  } cases[] = {
      {"app://h/index.html", net::OK, "<p>index</p>", false},
      {"app://h/sub/page.txt", net::OK, "page", false},
      {"app://h/alias.txt", net::OK, "page", false},
      // Links out of the root are refused the long way.
      {"app://h/leak.txt", net::ERR_ACCESS_DENIED, "", true},
      {"app://h/leakdir/secret.txt", net::ERR_ACCESS_DENIED, "", true},
      {"app://h/missing.html", net::ERR_FILE_NOT_FOUND, "", true},
      {"app://h/sub/", net::OK, nullptr, true},
      // What is past the read-ahead is read on the file thread.
      {"app://h/big.bin", net::OK, nullptr, true},
  };
  // Twice: a link is followed from the kernel's caches only once it was
  // read (a long one is kept in a block of its own).
  for (bool warm : {false, true}) {
    for (const Case& c : cases) {
      // The count keeps growing over the whole test, so each case compares it with its value just
      // before the fetch.
      const int before = runner->posted;
      test::FetchResult result = Fetch(c.url);
      EXPECT_EQ(c.error, result.error) << c.url;
      if (c.body)
        EXPECT_EQ(c.body, result.body) << c.url;
      EXPECT_EQ(std::string::npos, result.body.find("SECRET")) << c.url;
      // The thread is checked in the second pass alone, since in the first a link may still have
      // to be read from disk. Errors and bodies must be right in both.
      if (warm)
        EXPECT_EQ(c.file_thread, runner->posted > before) << c.url;
    }
  }
  // The table gives no body for the large file, so its contents are compared here: the part read
  // ahead and the part read on the file thread must join without a gap or overlap.
  EXPECT_EQ(std::string(200 * 1024, 'b'), Fetch("app://h/big.bin").body);
  // The same entity tag either way.
  std::string fast, slow;
  // The served tag is compared with one built from the file's modification time as GetFileInfo
  // reports it. If the quick way kept the time less exactly, even by a microsecond, the tags would
  // differ and clients would see a change that never happened.
  ASSERT_TRUE(
      Fetch("app://h/index.html").headers->GetNormalizedHeader("ETag", &fast));
  base::FilePath resolved;
  ASSERT_EQ(net::OK,
            ResolvePathUnderRoot(root_, root_.Append("index.html"), &resolved));
  base::File::Info info;
  ASSERT_TRUE(base::GetFileInfo(resolved, &info));
  ASSERT_TRUE(BuildHttpHeaders("", false, info.last_modified)
                  ->GetNormalizedHeader("ETag", &slow));
  EXPECT_EQ(slow, fast);
}

TEST_F(AppProtocolHandlerTest, ListsFoldersWithEscapedNames) {
  test::FetchResult listing = Fetch("app://h/sub/");
  ASSERT_EQ(net::OK, listing.error);
  EXPECT_EQ("text/html", listing.mime_type);
  EXPECT_EQ(0u, listing.body.find(kListingTemplate));
  EXPECT_NE(std::string::npos, listing.body.find("page.txt"));
  // The name "<b>&x.txt" arrives escaped, never as markup.
  EXPECT_EQ(std::string::npos, listing.body.find("<b>"));
  EXPECT_NE(std::string::npos,
            listing.body.find("\\u0026lt;b\\u0026gt;\\u0026amp;x.txt"));

  // Without the separator the file job answers: a redirect to the folder.
  test::FetchResult folder = Fetch("app://h/sub");
  EXPECT_EQ(net::OK, folder.error);
  // The chain holds the requested URL and the one redirected to. The size is fatal because back()
  // needs an entry.
  ASSERT_EQ(2u, folder.url_chain.size());
  EXPECT_EQ("app://h/sub/", folder.url_chain.back().spec());
  EXPECT_EQ(listing.body, folder.body);
}

// The file exists and the handler is the same as in the fixture; just the delegate is absent.
// Having nobody to ask about file access must count as a refusal, not as permission.
TEST_F(AppProtocolHandlerTest, NoNetworkDelegateMeansAccessDenied) {
  base::FilePath root = root_;
  scoped_refptr<test::TestContextGetter> bare = new test::TestContextGetter(
      [root](net::URLRequestContext* c,
             net::URLRequestContextStorage* storage) {
        auto* factory = new net::URLRequestJobFactoryImpl();
        factory->SetProtocolHandler("app", new AppProtocolHandler(root));
        storage->set_job_factory(factory);
      });
  EXPECT_EQ(
      net::ERR_ACCESS_DENIED,
      test::Fetch(&threads_, bare.get(), GURL("app://h/index.html")).error);
}

}  // namespace
}  // namespace qv
