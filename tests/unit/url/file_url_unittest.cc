// Copyright (c) The qv authors.

#include "url/file_url.h"

#include <string>

#include "gtest/gtest.h"
#include "url/gurl.h"
#include "url/origin.h"

namespace {

TEST(FileURLTest, FileURLToFilePath) {
  struct {
    const char* url;
    const char* path;  // nullptr: refused.
  } cases[] = {
      {"file:///home/a/index.html", "/home/a/index.html"},
      {"file:///a%20b/c%25d", "/a b/c%d"},
      {"file:///%C3%A9t%C3%A9", "/\xC3\xA9t\xC3\xA9"},
      {"file:///a//b///c", "/a/b/c"},
      {"file://host/share/x", "/share/x"},
      {"file:///dir/?query#ref", "/dir/"},
      {"file:///a/%2e%2e/b", "/b"},
      {"file:///a/..%2F..%2Fetc/passwd", nullptr},
      {"file:///a%2fb", nullptr},
      {"file:///a%00b", nullptr},
      {"file:///a%5Cb", "/a\\b"},
      {"http://h/a", nullptr},
      {"app://h/a", nullptr},
      {"qv:blank", nullptr},
      {"junk", nullptr},
  };
  for (const auto& c : cases) {
    base::FilePath path(std::string("unchanged"));
    bool ok = net::FileURLToFilePath(GURL(c.url), &path);
    EXPECT_EQ(c.path != nullptr, ok) << c.url;
    EXPECT_EQ(c.path ? c.path : "", path.value()) << c.url;
  }
}

TEST(FileURLTest, RoundTrips) {
  for (const char* name :
       {"/home/user/app/index.html", "/a b/c#d?e;f%g", "/tmp/%2Fnot-a-slash",
        "/x/\xE6\x97\xA5\xE6\x9C\xAC.txt", "/back\\slash", "/tab\there",
        "/dir/", "/"}) {
    base::FilePath path{std::string(name)};
    GURL url = net::FilePathToFileURL(path);
    ASSERT_TRUE(url.is_valid()) << name;
    EXPECT_TRUE(url.SchemeIsFile());
    base::FilePath back;
    EXPECT_TRUE(net::FileURLToFilePath(url, &back)) << url.spec();
    EXPECT_EQ(path.value(), back.value()) << url.spec();
  }
  EXPECT_EQ(
      "file:///a%20b/c%23d%3Fe%3Bf%25g",
      net::FilePathToFileURL(base::FilePath(std::string("/a b/c#d?e;f%g")))
          .spec());
  EXPECT_FALSE(net::FilePathToFileURL(base::FilePath(std::string("relative/x")))
                   .is_valid());
  EXPECT_FALSE(net::FilePathToFileURL(base::FilePath()).is_valid());
}

TEST(OriginTest, Tuples) {
  url::Origin web(GURL("https://User@Example.com:8443/a?b"));
  EXPECT_FALSE(web.unique());
  EXPECT_EQ("https", web.scheme());
  EXPECT_EQ("example.com", web.host());
  EXPECT_EQ(8443, web.port());
  EXPECT_EQ("https://example.com:8443", web.Serialize());
  EXPECT_EQ("https://example.com:8443/", web.GetURL().spec());

  url::Origin http(GURL("http://h/"));
  EXPECT_EQ(80, http.port());
  EXPECT_EQ("http://h", http.Serialize());
  EXPECT_TRUE(http.IsSameOriginWith(url::Origin(GURL("http://h:80/x"))));
  EXPECT_FALSE(http.IsSameOriginWith(url::Origin(GURL("https://h/"))));
  EXPECT_FALSE(http.IsSameOriginWith(url::Origin(GURL("http://h:81/"))));

  url::Origin file(GURL("file:///a/b"));
  EXPECT_EQ("file://", file.Serialize());
  EXPECT_TRUE(file.IsSameOriginWith(url::Origin(GURL("file:///c"))));

  for (const char* opaque :
       {"qv:blank", "data:text/html,x", "about:blank", "junk", ""}) {
    url::Origin origin{GURL(opaque)};
    EXPECT_TRUE(origin.unique()) << opaque;
    EXPECT_EQ("null", origin.Serialize());
    EXPECT_FALSE(origin.IsSameOriginWith(origin)) << opaque;
  }
  EXPECT_EQ("http://h",
            url::Origin(GURL("filesystem:http://h/temporary/x")).Serialize());
  EXPECT_TRUE(url::Origin() < http);
  EXPECT_FALSE(http < url::Origin());
  EXPECT_TRUE(url::Origin(GURL("http://a/")) < http);
}

}  // namespace
