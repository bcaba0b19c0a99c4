// Copyright (c) The qv authors.

#include "url/url_pattern.h"

#include <string>

#include "gtest/gtest.h"
#include "url/gurl.h"
#include "url/url_pattern_set.h"
#include "url/url_util.h"

namespace {

class URLPatternTest : public testing::Test {
 protected:
  void SetUp() override { url::AddStandardScheme("app"); }
};

TEST_F(URLPatternTest, ParseErrors) {
  struct {
    const char* pattern;
    URLPattern::ParseResult expected;
  } cases[] = {
      {"http", URLPattern::PARSE_ERROR_MISSING_SCHEME_SEPARATOR},
      {"", URLPattern::PARSE_ERROR_MISSING_SCHEME_SEPARATOR},
      {"http:/", URLPattern::PARSE_ERROR_WRONG_SCHEME_SEPARATOR},
      {"*:x", URLPattern::PARSE_ERROR_WRONG_SCHEME_SEPARATOR},
      {"about://x/", URLPattern::PARSE_ERROR_WRONG_SCHEME_SEPARATOR},
      {"ht tp://x/", URLPattern::PARSE_ERROR_INVALID_SCHEME},
      {"://x/", URLPattern::PARSE_ERROR_INVALID_SCHEME},
      {"http://", URLPattern::PARSE_ERROR_EMPTY_PATH},
      {"http://host", URLPattern::PARSE_ERROR_EMPTY_PATH},
      {"http:///", URLPattern::PARSE_ERROR_EMPTY_HOST},
      {"http://:80/", URLPattern::PARSE_ERROR_EMPTY_HOST},
      {"http://*foo/", URLPattern::PARSE_ERROR_INVALID_HOST_WILDCARD},
      {"http://foo.*.com/", URLPattern::PARSE_ERROR_INVALID_HOST_WILDCARD},
      {"http://*./", URLPattern::PARSE_ERROR_INVALID_HOST_WILDCARD},
      // An escaped "*" is no way around that (found by the pattern fuzzer).
      {"ftp://llp2%2A/h=", URLPattern::PARSE_ERROR_INVALID_HOST_WILDCARD},
      {"http://*.a%2a.com/", URLPattern::PARSE_ERROR_INVALID_HOST_WILDCARD},
      {"http://h:x/", URLPattern::PARSE_ERROR_INVALID_PORT},
      {"http://h:/", URLPattern::PARSE_ERROR_INVALID_PORT},
      {"http://h:70000/", URLPattern::PARSE_ERROR_INVALID_PORT},
      {"http://a b/", URLPattern::PARSE_ERROR_INVALID_HOST},
      {"http://a?b/", URLPattern::PARSE_ERROR_INVALID_HOST},
      {"http://[::1/", URLPattern::PARSE_ERROR_INVALID_HOST},
      {"http://u@h/", URLPattern::PARSE_ERROR_INVALID_HOST},
      {"http://h/*", URLPattern::PARSE_SUCCESS},
      {"file:///*", URLPattern::PARSE_SUCCESS},
      {"qv:*", URLPattern::PARSE_SUCCESS},
      {"<all_urls>", URLPattern::PARSE_SUCCESS},
  };
  for (const auto& c : cases) {
    URLPattern pattern(URLPattern::SCHEME_ALL);
    EXPECT_EQ(c.expected, pattern.Parse(c.pattern)) << c.pattern;
    if (c.expected != URLPattern::PARSE_SUCCESS) {
      // A failed parse matches nothing.
      EXPECT_FALSE(pattern.MatchesURL(GURL("http://h/"))) << c.pattern;
      EXPECT_STRNE("Success.", URLPattern::GetParseResultString(c.expected));
    }
  }
  // Schemes outside the valid set are refused.
  URLPattern web(URLPattern::SCHEME_HTTP | URLPattern::SCHEME_HTTPS);
  EXPECT_EQ(URLPattern::PARSE_ERROR_INVALID_SCHEME, web.Parse("file:///*"));
  EXPECT_EQ(URLPattern::PARSE_SUCCESS, web.Parse("*://h/*"));
  URLPattern files(URLPattern::SCHEME_FILE);
  EXPECT_EQ(URLPattern::PARSE_ERROR_INVALID_SCHEME, files.Parse("*://h/*"));
}

TEST_F(URLPatternTest, Matching) {
  struct {
    const char* pattern;
    const char* url;
    bool matches;
  } cases[] = {
      {"http://example.com/*", "http://example.com/", true},
      {"http://example.com/*", "http://example.com/a/b?c", true},
      {"http://example.com/*", "https://example.com/", false},
      {"http://example.com/*", "http://www.example.com/", false},
      {"http://Example.COM/*", "http://example.com/x", true},
      {"*://example.com/*", "https://example.com/", true},
      {"*://example.com/*", "ftp://example.com/", false},
      {"*://example.com/*", "app://example.com/", false},
      {"http://*.example.com/*", "http://example.com/", true},
      {"http://*.example.com/*", "http://a.b.example.com/", true},
      {"http://*.example.com/*", "http://badexample.com/", false},
      {"http://*/*", "http://anything.at.all/", true},
      {"http://*.0.0.1/*", "http://127.0.0.1/", false},
      {"http://127.0.0.1/*", "http://127.0.0.1:8080/", true},
      {"http://127.0.0.1:*/*", "http://127.0.0.1:9/", true},
      {"http://127.0.0.1:8080/*", "http://127.0.0.1:8080/", true},
      {"http://127.0.0.1:8080/*", "http://127.0.0.1:8081/", false},
      {"http://127.0.0.1:8080/*", "http://127.0.0.1/", false},
      {"http://h:80/*", "http://h/", true},
      {"http://[::1]:3000/*", "http://[0::1]:3000/x", true},
      {"http://h/foo*bar", "http://h/foo/x/bar", true},
      {"http://h/foo*bar", "http://h/foo/x/baz", false},
      {"http://h/foo", "http://h/foo?q", false},
      {"http://h/foo?q", "http://h/foo?q", true},
      {"http://h/a b*", "http://h/a%20b/c", true},
      {"http://h/*.html", "http://h/x.html#ref", true},
      {"app://*/*", "app://any/index.html", true},
      {"app://pkg/*", "app://other/index.html", false},
      {"file:///*", "file:///home/a.html", true},
      {"file:///home/*", "file:///etc/passwd", false},
      {"qv:*", "qv:version", true},
      {"qv:blank", "qv:blank", true},
      {"qv:blank", "qv:version", false},
      {"<all_urls>", "qv:version", true},
      {"<all_urls>", "file:///x", true},
      {"<all_urls>", "app://x/y", true},
      {"http://h/*", "not a url", false},
      {"http://h/*", "filesystem:http://h/temporary/f", true},
  };
  for (const auto& c : cases) {
    URLPattern pattern(URLPattern::SCHEME_ALL);
    ASSERT_EQ(URLPattern::PARSE_SUCCESS, pattern.Parse(c.pattern)) << c.pattern;
    EXPECT_EQ(c.matches, pattern.MatchesURL(GURL(c.url)))
        << c.pattern << " vs " << c.url;
  }
  URLPattern web_only(URLPattern::SCHEME_HTTP | URLPattern::SCHEME_HTTPS,
                      URLPattern::kAllUrlsPattern);
  EXPECT_TRUE(web_only.MatchesURL(GURL("https://h/")));
  EXPECT_FALSE(web_only.MatchesURL(GURL("file:///x")));
}

TEST_F(URLPatternTest, GetAsStringRoundTrips) {
  for (const char* text :
       {"http://example.com/*", "*://*.example.com:8080/a*", "file:///x/*",
        "qv:*", "<all_urls>", "https://[::1]/p", "http://*/*"}) {
    URLPattern pattern(URLPattern::SCHEME_ALL, text);
    EXPECT_EQ(text, pattern.GetAsString());
    EXPECT_EQ(pattern,
              URLPattern(URLPattern::SCHEME_ALL, pattern.GetAsString()));
  }
  EXPECT_EQ(
      "http://example.com/*",
      URLPattern(URLPattern::SCHEME_ALL, "HTTP://EXAMPLE.com/*").GetAsString());
  EXPECT_EQ("http://h:80/",
            URLPattern(URLPattern::SCHEME_ALL, "http://h:0080/").GetAsString());
}

TEST_F(URLPatternTest, SetParseList) {
  URLPatternSet set;
  std::string error;
  EXPECT_TRUE(URLPatternSet::ParseList(
      " http://127.0.0.1:*,  *.example.com\tapp://*/*\n"
      "https://secure.org/only/*,,",
      URLPattern::SCHEME_ALL, &set, &error));
  EXPECT_EQ("", error);
  EXPECT_EQ(4u, set.size());
  EXPECT_TRUE(set.MatchesURL(GURL("http://127.0.0.1:8080/index.html")));
  EXPECT_FALSE(set.MatchesURL(GURL("https://127.0.0.1/")));
  EXPECT_TRUE(set.MatchesURL(GURL("https://www.example.com/a")));
  EXPECT_TRUE(set.MatchesURL(GURL("http://example.com/")));
  EXPECT_TRUE(set.MatchesURL(GURL("app://x/y")));
  EXPECT_TRUE(set.MatchesURL(GURL("https://secure.org/only/x")));
  EXPECT_FALSE(set.MatchesURL(GURL("https://secure.org/other")));
  EXPECT_FALSE(set.MatchesURL(GURL("http://evil.com/")));
  EXPECT_FALSE(set.MatchesURL(GURL()));

  // Host tokens with a port, and the whole-web token.
  URLPatternSet hosts;
  EXPECT_TRUE(URLPatternSet::ParseList("localhost:3000", URLPattern::SCHEME_ALL,
                                       &hosts, &error));
  EXPECT_TRUE(hosts.MatchesURL(GURL("http://localhost:3000/a")));
  EXPECT_FALSE(hosts.MatchesURL(GURL("http://localhost:3001/a")));
  URLPatternSet all;
  EXPECT_TRUE(URLPatternSet::ParseList("<all_urls>", URLPattern::SCHEME_ALL,
                                       &all, &error));
  EXPECT_TRUE(all.MatchesURL(GURL("https://anything/")));

  // Malformed tokens are reported and skipped; the rest still work.
  URLPatternSet mixed;
  EXPECT_FALSE(URLPatternSet::ParseList("http://ok.com/* ht^tp://bad/ *foo",
                                        URLPattern::SCHEME_ALL, &mixed,
                                        &error));
  EXPECT_EQ(1u, mixed.size());
  EXPECT_TRUE(mixed.MatchesURL(GURL("http://ok.com/")));
  EXPECT_NE(std::string::npos, error.find("'ht^tp://bad/': Invalid scheme."));
  EXPECT_NE(std::string::npos, error.find("'*foo': Invalid host wildcard."));

  URLPatternSet empty;
  EXPECT_TRUE(
      URLPatternSet::ParseList(" , ", URLPattern::SCHEME_ALL, &empty, &error));
  EXPECT_TRUE(empty.is_empty());
  EXPECT_FALSE(empty.MatchesURL(GURL("http://h/")));
}

TEST_F(URLPatternTest, SetOperations) {
  URLPatternSet set;
  URLPattern a(URLPattern::SCHEME_ALL, "http://a.com/*");
  EXPECT_TRUE(set.AddPattern(a));
  EXPECT_FALSE(set.AddPattern(a));
  std::string error;
  EXPECT_FALSE(set.Populate({"http://b.com/*", "bad"}, URLPattern::SCHEME_ALL,
                            false, &error));
  EXPECT_EQ("'bad': Missing scheme separator.", error);
  EXPECT_EQ(2u, set.size());
  EXPECT_TRUE(set.MatchesSecurityOrigin(GURL("http://b.com/")));

  URLPatternSet files;
  EXPECT_TRUE(
      files.Populate({"<all_urls>"}, URLPattern::SCHEME_ALL, false, &error));
  EXPECT_TRUE(files.MatchesURL(GURL("http://x/")));
  EXPECT_FALSE(files.MatchesURL(GURL("file:///x")));

  URLPatternSet copy(set);
  EXPECT_TRUE(copy == set);
  copy.ClearPatterns();
  EXPECT_TRUE(copy.is_empty());
  copy.AddPatterns(set);
  EXPECT_EQ(set.ToStringVector(), copy.ToStringVector());
}

}  // namespace
