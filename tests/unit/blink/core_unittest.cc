// Copyright (c) The qv authors.
// The pieces under the bindings: origins, selectors, storage areas, window
// features, and the parser and serializer round trip.

#include <string>
#include <vector>

#include "blink/core/dom/document.h"
#include "blink/core/dom/element.h"
#include "blink/core/dom/selector_query.h"
#include "blink/core/html/html_document_parser.h"
#include "blink/core/html/html_serializer.h"
#include "blink/core/storage/storage_area.h"
#include "blink/public/platform/web_security_origin.h"
#include "blink/public/web/web_security_policy.h"
#include "blink/public/web/web_window_features.h"
#include "gtest/gtest.h"
#include "url/gurl.h"

namespace blink {
namespace {

TEST(SecurityOriginTest, AccessAndRequests) {
  WebSecurityOrigin a = WebSecurityOrigin::create(GURL("http://a.test/x"));
  WebSecurityOrigin a2 = WebSecurityOrigin::create(GURL("http://a.test:80/y"));
  WebSecurityOrigin b = WebSecurityOrigin::create(GURL("http://b.test/"));
  WebSecurityOrigin data = WebSecurityOrigin::create(GURL("data:text/html,x"));
  EXPECT_EQ("http://a.test", a.toString().utf8());
  EXPECT_TRUE(a.canAccess(a2));
  EXPECT_FALSE(a.canAccess(b));
  EXPECT_TRUE(data.isUnique());
  EXPECT_EQ("null", data.toString().utf8());
  EXPECT_FALSE(data.canAccess(WebSecurityOrigin::create(GURL("data:,x"))));
  EXPECT_TRUE(a.canRequest(GURL("http://a.test/other")));
  EXPECT_FALSE(a.canRequest(GURL("http://b.test/")));
  EXPECT_FALSE(a.canRequest(GURL("data:,x")));

  // A grant widens the shared origin object, not equal ones.
  WebSecurityOrigin shared = a;
  a.grantUniversalAccess();
  EXPECT_TRUE(shared.hasUniversalAccess());
  EXPECT_FALSE(a2.hasUniversalAccess());
  EXPECT_TRUE(a.canAccess(b));
  EXPECT_TRUE(a.canRequest(GURL("file:///etc/hosts")));
  EXPECT_FALSE(b.canAccess(a));
}

TEST(SecurityOriginTest, FromStringRefusesNonOrigins) {
  EXPECT_EQ("https://x.test:8443",
            WebSecurityOrigin::createFromString("https://x.test:8443")
                .toString()
                .utf8());
  for (const char* bad : {"", "not a url", "http://x.test/path", "http://x?q"})
    EXPECT_TRUE(WebSecurityOrigin::createFromString(bad).isUnique()) << bad;
}

TEST(SecurityPolicyTest, CORSEnabledSchemes) {
  WebSecurityPolicy::resetForTesting();
  EXPECT_TRUE(WebSecurityPolicy::shouldTreatURLSchemeAsCORSEnabled("https"));
  EXPECT_FALSE(WebSecurityPolicy::shouldTreatURLSchemeAsCORSEnabled("file"));
  WebSecurityPolicy::registerURLSchemeAsCORSEnabled("file");
  WebSecurityPolicy::registerURLSchemeAsCORSEnabled("APP");
  EXPECT_TRUE(WebSecurityPolicy::shouldTreatURLSchemeAsCORSEnabled("file"));
  EXPECT_TRUE(WebSecurityPolicy::shouldTreatURLSchemeAsCORSEnabled("app"));
  WebSecurityPolicy::resetForTesting();
}

TEST(SecurityPolicyTest, OriginAccessWhitelistWidensRequests) {
  WebSecurityPolicy::resetForTesting();
  WebSecurityOrigin page =
      WebSecurityOrigin::create(GURL("http://main.test/x.html"));
  const GURL api("http://api.test/v1");
  const GURL sub("http://eu.api.test/v1");
  EXPECT_FALSE(page.canRequest(api));

  WebSecurityPolicy::addOriginAccessWhitelistEntry(GURL("http://main.test/"),
                                                   "HTTP", "api.test", false);
  EXPECT_TRUE(page.canRequest(api));
  EXPECT_FALSE(page.canRequest(sub));
  EXPECT_FALSE(page.canRequest(GURL("https://api.test/")));
  // Other source origins are not widened.
  EXPECT_FALSE(
      WebSecurityOrigin::create(GURL("http://other.test/")).canRequest(api));

  WebSecurityPolicy::addOriginAccessWhitelistEntry(GURL("http://main.test/"),
                                                   "http", "api.test", true);
  EXPECT_TRUE(page.canRequest(sub));
  EXPECT_FALSE(page.canRequest(GURL("http://xapi.test/")));

  // Removing takes out only the entry with the same values.
  WebSecurityPolicy::removeOriginAccessWhitelistEntry(GURL("http://main.test/"),
                                                      "http", "api.test", true);
  EXPECT_FALSE(page.canRequest(sub));
  EXPECT_TRUE(page.canRequest(api));
  WebSecurityPolicy::removeOriginAccessWhitelistEntry(
      GURL("http://main.test/"), "http", "api.test", false);
  EXPECT_FALSE(page.canRequest(api));
  WebSecurityPolicy::resetForTesting();
}

class DocumentTest : public ::testing::Test {
 protected:
  void Load(const std::string& html) {
    document_ = new Document(GURL("http://a.test/"), nullptr);
    ParseHTMLDocument(html, document_.get(), nullptr);
  }
  std::vector<std::string> Ids(const std::string& selector) {
    std::string error;
    auto query = SelectorQuery::Parse(selector, &error);
    EXPECT_TRUE(query) << selector << ": " << error;
    std::vector<std::string> ids;
    if (query) {
      for (Element* element : query->QueryAll(document_.get()))
        ids.push_back(element->GetIdAttribute());
    }
    return ids;
  }
  scoped_refptr<Document> document_;
};

TEST_F(DocumentTest, SelectorsMatchInDocumentOrder) {
  Load(
      "<div id=a class='x y'><p id=b class=y data-k=v></p>"
      "<section id=c><p id=d data-k=w></p></section></div><p id=e></p>");
  const struct {
    const char* selector;
    std::vector<std::string> ids;
  } kCases[] = {
      {"p", {"b", "d", "e"}}, {"#d", {"d"}},
      {".y", {"a", "b"}},     {"div.x.y", {"a"}},
      {"p.y", {"b"}},         {"[data-k]", {"b", "d"}},
      {"[data-k=w]", {"d"}},  {"[data-k='v']", {"b"}},
      {"div p", {"b", "d"}},  {"div > p", {"b"}},
      {"section>p", {"d"}},   {"#a p, #e", {"b", "d", "e"}},
      {"* > #c", {"c"}},      {"span", {}},
  };
  for (const auto& test : kCases)
    EXPECT_EQ(test.ids, Ids(test.selector)) << test.selector;
}

TEST_F(DocumentTest, BadSelectorsAreRefused) {
  for (const char* bad : {"", " ", "#", ".", "[", "[x", "[=v]", "p >", "a,,b",
                          "p:hover", "[x='open]"}) {
    std::string error;
    EXPECT_FALSE(SelectorQuery::Parse(bad, &error)) << bad;
    EXPECT_FALSE(error.empty());
  }
}

TEST_F(DocumentTest, ParseAndSerialize) {
  Load(
      "<title> Hello \n world </title><p class=\"a&quot;b\">x &lt; y<br>z</p>"
      "<script>if (a < b) {}</script><!--c-->");
  EXPECT_EQ("Hello world", document_->title());
  ASSERT_TRUE(document_->body());
  EXPECT_EQ(
      "<p class=\"a&quot;b\">x &lt; y<br>z</p><script>if (a < b) {}</script>"
      "<!--c-->",
      SerializeChildren(document_->body()));

  Element* p = static_cast<Element*>(document_->body()->first_child());
  std::vector<Node*> nodes = ParseHTMLFragment("<b>1</b>2<td>dropped</td>", p);
  ASSERT_EQ(2u, nodes.size());
  EXPECT_EQ("<b>1</b>", SerializeNode(nodes[0]));
  EXPECT_FALSE(nodes[0]->parent());
}

TEST_F(DocumentTest, TreeMutationRules) {
  Load("<div id=a><span id=b></span></div>");
  Element* a = document_->GetElementById("a");
  Element* b = document_->GetElementById("b");
  std::string error;
  EXPECT_FALSE(b->AppendChild(a, &error));
  EXPECT_NE(std::string::npos, error.find("contains the parent"));
  EXPECT_FALSE(a->RemoveChild(document_->body(), &error));
  EXPECT_FALSE(
      a->InsertBefore(document_->CreateText("t"), document_->body(), &error));
  scoped_refptr<Document> other = new Document(GURL("http://b.test/"), nullptr);
  EXPECT_FALSE(a->AppendChild(other->CreateElement("i"), &error));
  EXPECT_NE(std::string::npos, error.find("different document"));

  Element* c = document_->CreateElement("c");
  ASSERT_TRUE(a->InsertBefore(c, b, &error));
  EXPECT_EQ(c, a->first_child());
  ASSERT_TRUE(a->AppendChild(c, &error));  // Moves it to the end.
  EXPECT_EQ(c, a->last_child());
  EXPECT_EQ(b, a->first_child());
  EXPECT_TRUE(c->IsConnected());
  ASSERT_TRUE(a->RemoveChild(c, &error));
  EXPECT_FALSE(c->IsConnected());
}

TEST(StorageAreaTest, QuotaCountsUTF16Bytes) {
  StorageArea area(20);
  EXPECT_TRUE(area.SetItem("ab", "cdef"));  // 12 bytes
  EXPECT_EQ(12u, area.bytes_used());
  EXPECT_FALSE(area.SetItem("x", "yyyy"));  // would be 22
  EXPECT_TRUE(area.SetItem("ab", "c"));     // replaces: 6 bytes
  EXPECT_TRUE(area.SetItem("x", "yyyy"));   // 16 bytes
  std::string value, key;
  EXPECT_TRUE(area.GetItem("x", &value));
  EXPECT_EQ("yyyy", value);
  EXPECT_TRUE(area.Key(1, &key));
  EXPECT_EQ("x", key);
  EXPECT_FALSE(area.Key(2, &key));
  area.RemoveItem("ab");
  EXPECT_EQ(10u, area.bytes_used());
  area.Clear();
  EXPECT_EQ(0u, area.length());
}

TEST(WindowFeaturesTest, Parse) {
  WebWindowFeatures features =
      WebWindowFeatures::Parse("width=300, height = 200;left=5 resizable=no,x");
  EXPECT_TRUE(features.widthSet);
  EXPECT_EQ(300, features.width);
  EXPECT_EQ(200, features.height);
  EXPECT_EQ(5, features.x);
  EXPECT_FALSE(features.ySet);
  EXPECT_FALSE(features.resizable);
  EXPECT_EQ(1u, features.raw.count("x"));
  EXPECT_TRUE(WebWindowFeatures::Parse("").raw.empty());
}

}  // namespace
}  // namespace blink
