// The "qv" scheme: which page each URL gets, and the job that serves it
// from the resource pack.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"
#include "net/base/net_errors.h"
#include "net/url_request/url_request_job_factory_impl.h"
#include "src/net/qv_protocol_handler.h"
#include "src/qv_resources.h"
#include "tests/unit/qv_net/net_test_support.h"
#include "ui/base/resource/data_pack.h"
#include "ui/base/resource/resource_bundle.h"
#include "url/gurl.h"

namespace qv {
namespace {

// Checks the "qv" scheme from URL to bytes: which resource id a URL maps to, what a request for it
// returns, and what text the page sources contain. The fixture packs two source pages into a
// temporary pak, makes it the process-wide resource bundle and serves it through a context whose
// job factory knows only "qv". The pages are found from __FILE__ by going up four levels, so the
// source tree must be reachable at run time under the path the compiler was given. The bundle has
// to be set up before a fetch and removed after each test.
base::FilePath ResourcesDir() {
  // tests/unit/qv_net/<this file> -> src/resources
  return base::FilePath(__FILE__)
      .DirName()
      .DirName()
      .DirName()
      .DirName()
      .Append("src/resources");
}

// The match covers the entire URL, so a query, a fragment, a trailing slash or one extra letter is
// enough to miss and get the about page. GURL lower-cases the scheme, which is why "QV:version"
// still matches.
TEST(QVProtocolHandlerTest, ChoosesThePageByTheWholeURL) {
  struct Case {
    const char* url;
    int id;
  } cases[] = {
      {"qv:version", IDR_QV_VERSION_HTML},
      {"QV:version", IDR_QV_VERSION_HTML},  // The scheme is canonicalised.
      {"qv:gpu", IDR_QV_GPU_HTML},
      {"qv:versions", IDR_QV_ABOUT_HTML},
      {"qv:version?x", IDR_QV_ABOUT_HTML},
      {"qv:version#top", IDR_QV_ABOUT_HTML},
      {"qv:gpu/", IDR_QV_ABOUT_HTML},
      {"qv:blank", IDR_QV_ABOUT_HTML},
      {"qv:anything", IDR_QV_ABOUT_HTML},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.id, QVProtocolHandler::ResourceIdForURL(GURL(c.url))) << c.url;
}

class QVSchemeTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(base::ReadFileToString(ResourcesDir().Append("qv_version.html"),
                                       &version_page_));
    ASSERT_TRUE(base::ReadFileToString(ResourcesDir().Append("qv_about.html"),
                                       &about_page_));
    ASSERT_TRUE(dir_.CreateUniqueTempDir());
    // The GPU page is left out on purpose.
    std::map<uint16_t, base::StringPiece> resources = {
        {IDR_QV_VERSION_HTML, version_page_}, {IDR_QV_ABOUT_HTML, about_page_}};
    // The map's StringPieces only point into the two page members, which stay unchanged while the
    // pack is written.
    base::FilePath pak = dir_.path().Append("test.pak");
    ASSERT_TRUE(ui::DataPack::WritePack(pak, resources, ui::DataPack::BINARY));
    // The shared bundle belongs to the whole process, so one left by an earlier test would stop
    // the setup here.
    ASSERT_FALSE(ui::ResourceBundle::HasSharedInstance());
    ui::ResourceBundle::InitSharedInstanceWithPakPath(pak);

    // The builder runs on the IO thread at the first request, not here; the storage then owns the
    // factory, and the factory its handler.
    getter_ = new test::TestContextGetter(
        [](net::URLRequestContext* c, net::URLRequestContextStorage* storage) {
          auto* factory = new net::URLRequestJobFactoryImpl();
          factory->SetProtocolHandler("qv", new QVProtocolHandler());
          storage->set_job_factory(factory);
        });
  }

  // The order matters: the getter goes first, the flush lets queued work finish, and only then is
  // the bundle taken away from jobs that might read it.
  void TearDown() override {
    getter_ = nullptr;
    threads_.Flush();
    ui::ResourceBundle::CleanupSharedInstance();
  }

  test::FetchResult Fetch(const std::string& url) {
    test::FetchResult result = test::Fetch(&threads_, getter_.get(), GURL(url));
    // Not fatal, so after a timeout the caller still gets a result, with |finished| false.
    EXPECT_TRUE(result.finished) << url;
    return result;
  }

  test::NetThreads threads_;
  base::ScopedTempDir dir_;
  std::string version_page_;
  std::string about_page_;
  scoped_refptr<test::TestContextGetter> getter_;
};

TEST_F(QVSchemeTest, ServesThePagesWithTheirHeaders) {
  struct Case {
    const char* url;
    const std::string* page;
  } cases[] = {
      {"qv:version", &version_page_},
      {"qv:version?x", &about_page_},
      {"qv:blank", &about_page_},
  };
  for (const Case& c : cases) {
    test::FetchResult result = Fetch(c.url);
    EXPECT_EQ(net::OK, result.error) << c.url;
    // Read 16 bytes at a time, the first read before the bytes are loaded.
    EXPECT_EQ(*c.page, result.body) << c.url;
    EXPECT_EQ("text/html", result.mime_type) << c.url;
    ASSERT_TRUE(result.headers) << c.url;
    EXPECT_EQ("HTTP/1.1 200 OK", result.headers->GetStatusLine());
    // The length is given because the string holds NULs that would otherwise end it: 15 for the
    // status line, 1 NUL, 23 for the header and 2 closing NULs make 41.
    EXPECT_EQ(std::string("HTTP/1.1 200 OK\0Cache-Control: no-cache\0\0", 41),
              result.headers->raw_headers());
  }
}

TEST_F(QVSchemeTest, MissingPageFailsAfterTheHeaders) {
  // "qv:gpu" maps to a valid id whose page is not in the test's pack, so the failure comes from
  // loading and not from choosing the page.
  test::FetchResult result = Fetch("qv:gpu");
  EXPECT_EQ(net::ERR_FAILED, result.error);
  ASSERT_TRUE(result.headers);  // The headers were reported first.
  EXPECT_EQ("HTTP/1.1 200 OK", result.headers->GetStatusLine());
  EXPECT_TRUE(result.body.empty());
}

TEST(QVPagesTest, PagesHoldWhatTheyMustShow) {
  std::string version, about, gpu, listing;
  ASSERT_TRUE(base::ReadFileToString(ResourcesDir().Append("qv_version.html"),
                                     &version));
  ASSERT_TRUE(
      base::ReadFileToString(ResourcesDir().Append("qv_about.html"), &about));
  ASSERT_TRUE(
      base::ReadFileToString(ResourcesDir().Append("qv_gpu.html"), &gpu));
  ASSERT_TRUE(base::ReadFileToString(ResourcesDir().Append("dir_header.html"),
                                     &listing));
  // Only these two pages show the versions. The single quotes are part of the text searched for,
  // so changing the quote style in a page fails this test.
  for (const std::string* page : {&version, &about}) {
    for (const char* text :
         {"'qv.js v'", "'io.js v'", "'Chromium '", "'commit hash: '",
          "['quorvel']", "['node']", "['chromium']", "['qv-commit-id']"}) {
      EXPECT_NE(std::string::npos, page->find(text)) << text;
    }
  }
  EXPECT_NE(std::string::npos, version.find("<title>quorvel versions</title>"));
  EXPECT_NE(std::string::npos, gpu.find("<title>GPU Information</title>"));
  // The opening parenthesis ends the name, so a longer name such as "addRows" would not count.
  for (const char* call : {"function start(", "function onHasParentDirectory(",
                           "function addRow("})
    EXPECT_NE(std::string::npos, listing.find(call)) << call;
}

}  // namespace
}  // namespace qv
