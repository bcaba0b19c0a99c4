// Copyright (c) The qv authors.

#include "src/renderer/node_enable_policy.h"

#include <string>

#include "gtest/gtest.h"
#include "url/url_pattern.h"
#include "url/url_pattern_set.h"

namespace qv {
namespace {

struct Case {
  const char* url;
  bool nodejs;
  bool qv_disabled;
  const char* fallback;  // null: none set
  bool expected;
};

TEST(NodeEnablePolicyTest, DecisionTable) {
  URLPatternSet remote;
  std::string error;
  ASSERT_TRUE(URLPatternSet::ParseList("http://127.0.0.1:8080/*",
                                       URLPattern::SCHEME_ALL, &remote, &error))
      << error;
  const Case kCases[] = {
      {"file:///home/u/app/index.html", true, false, nullptr, true},
      {"file:///home/u/app/index.html", false, false, nullptr, false},
      {"app://myapp/index.html", true, false, nullptr, true},
      {"chrome-extension://abc/page.html", true, false, nullptr, true},
      {"qv://version", true, false, nullptr, true},
      {"http://example.com/", true, false, nullptr, false},
      {"https://example.com/", true, false, nullptr, false},
      {"data:text/html,hi", true, false, nullptr, false},
      {"about:blank", true, false, nullptr, false},
      // A node-remote match, but not on another port.
      {"http://127.0.0.1:8080/page.html", true, false, nullptr, true},
      {"http://127.0.0.1:8081/page.html", true, false, nullptr, false},
      // qvdisable wins over every URL rule, the remote match included.
      {"http://127.0.0.1:8080/page.html", true, true, nullptr, false},
      {"file:///home/u/app/index.html", true, true, nullptr, false},
      // Without "nodejs" not even a match or an invalid URL gets Node.
      {"http://127.0.0.1:8080/page.html", false, false, nullptr, false},
      {"", false, false, nullptr, false},
      // An empty (invalid) URL counts as qv-or-invalid...
      {"", true, false, nullptr, true},
      // ...unless a fallback URL stands in for it.
      {"", true, false, "http://example.com/", false},
      {"", true, false, "file:///x.html", true},
      {"", true, false, "http://127.0.0.1:8080/", true},
      // The fallback serves only an empty document URL.
      {"http://example.com/", true, false, "file:///x.html", false},
  };
  for (const Case& c : kCases) {
    NodeEnableQuery query;
    query.document_url = GURL(c.url);
    query.has_fallback_url = c.fallback != nullptr;
    if (c.fallback)
      query.fallback_url = GURL(c.fallback);
    query.node_remote = &remote;
    query.nodejs_switch = c.nodejs;
    query.qv_disabled_child_frame = c.qv_disabled;
    EXPECT_EQ(c.expected, ShouldEnableNode(query))
        << "url '" << c.url << "' nodejs " << c.nodejs << " qvdisable "
        << c.qv_disabled << " fallback " << (c.fallback ? c.fallback : "-");
  }
}

TEST(NodeEnablePolicyTest, NoPatternsMatchNothingRemote) {
  NodeEnableQuery query;
  query.document_url = GURL("http://127.0.0.1:8080/");
  query.nodejs_switch = true;
  EXPECT_FALSE(ShouldEnableNode(query));
  URLPatternSet empty;
  query.node_remote = &empty;
  EXPECT_FALSE(ShouldEnableNode(query));
}

TEST(NodeEnablePolicyTest, RemotePatternListForms) {
  // Several patterns in one "node-remote" text; a bad one is skipped and
  // the rest still match.
  URLPatternSet remote;
  std::string error;
  EXPECT_FALSE(URLPatternSet::ParseList(
      "*.example.com, https://secure.test/app/* ::bad::",
      URLPattern::SCHEME_ALL, &remote, &error));
  EXPECT_FALSE(error.empty());
  struct {
    const char* url;
    bool expected;
  } kCases[] = {
      {"http://www.example.com/a", true},
      {"https://example.com/", true},
      {"https://secure.test/app/x.html", true},
      {"https://secure.test/other.html", false},
      {"http://example.org/", false},
  };
  for (const auto& c : kCases) {
    NodeEnableQuery query;
    query.document_url = GURL(c.url);
    query.node_remote = &remote;
    query.nodejs_switch = true;
    EXPECT_EQ(c.expected, ShouldEnableNode(query)) << c.url;
  }
}

TEST(NodeEnablePolicyTest, QvOrInvalid) {
  EXPECT_TRUE(IsQvOrInvalidURL(GURL("qv://blank")));
  EXPECT_TRUE(IsQvOrInvalidURL(GURL("")));
  EXPECT_TRUE(IsQvOrInvalidURL(GURL("not a url")));
  EXPECT_FALSE(IsQvOrInvalidURL(GURL("file:///a")));
  EXPECT_FALSE(IsQvOrInvalidURL(GURL("about:blank")));
}

}  // namespace
}  // namespace qv
