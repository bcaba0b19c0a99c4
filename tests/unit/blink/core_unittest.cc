// Copyright (c) The qv authors.
// The pieces under the bindings: origins, storage areas and window
// features (the parser is covered by bootstrap_unittest.cc and in-page
// tests/dom/parser_test.js).

#include <string>
#include <vector>

#include "blink/core/input/user_gesture_indicator.h"
#include "blink/core/storage/storage_area.h"
#include "blink/public/platform/web_security_origin.h"
#include "blink/public/web/web_security_policy.h"
#include "blink/public/web/web_window_features.h"
#include "gtest/gtest.h"
#include "url/gurl.h"

namespace blink {
namespace {

// Each test drives one piece directly through its public calls, with no page, frame or script
// involved. The gesture and scheme-policy tests work on static state that outlives a test, so they
// reset it first and again at the end; their checks are the EXPECT kind, which carry on after a
// failure, so the closing reset still runs. The origin, storage and window-feature tests build
// local objects and need no such order.
TEST(UserGestureIndicatorTest, ScopeGivesOneConsumableActivation) {
  UserGestureIndicator::Reset();
  EXPECT_FALSE(UserGestureIndicator::ProcessingUserGesture());
  {
    UserGestureIndicator gesture;
    EXPECT_TRUE(UserGestureIndicator::ProcessingUserGesture());
    EXPECT_TRUE(UserGestureIndicator::ConsumeUserGesture());
    // One pop-up per click.
    EXPECT_FALSE(UserGestureIndicator::ConsumeUserGesture());
  }
  {
    // Nothing consumes this activation inside its scope, so it is still pending once the scope has
    // closed. In the block above it was already spent.
    UserGestureIndicator gesture;
  }
  // Still usable just after the event, by a task it started.
  EXPECT_TRUE(UserGestureIndicator::ProcessingUserGesture());
  UserGestureIndicator::Reset();
  EXPECT_FALSE(UserGestureIndicator::ProcessingUserGesture());
}

TEST(SecurityOriginTest, AccessAndRequests) {
  WebSecurityOrigin a = WebSecurityOrigin::create(GURL("http://a.test/x"));
  // Port 80 is the default for http and the path is no part of an origin, so this one equals the
  // first although it is a separate object.
  WebSecurityOrigin a2 = WebSecurityOrigin::create(GURL("http://a.test:80/y"));
  WebSecurityOrigin b = WebSecurityOrigin::create(GURL("http://b.test/"));
  // A data: URL yields a unique origin, which prints as "null" and cannot access even another
  // data: origin.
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
  // The grant opens everything to its holder, other hosts and file: URLs alike, but gives the
  // other side nothing: b still cannot access a.
  EXPECT_TRUE(a.canAccess(b));
  EXPECT_TRUE(a.canRequest(GURL("file:///etc/hosts")));
  EXPECT_FALSE(b.canAccess(a));
}

TEST(SecurityOriginTest, FromStringRefusesNonOrigins) {
  EXPECT_EQ("https://x.test:8443",
            WebSecurityOrigin::createFromString("https://x.test:8443")
                .toString()
                .utf8());
  // An origin string may hold scheme, host and port and no more. Empty text, unparsable text, a
  // path or a query gives a unique origin and not an error, so a caller has to check isUnique().
  for (const char* bad : {"", "not a url", "http://x.test/path", "http://x?q"})
    EXPECT_TRUE(WebSecurityOrigin::createFromString(bad).isUnique()) << bad;
}

TEST(SecurityPolicyTest, CORSEnabledSchemes) {
  WebSecurityPolicy::resetForTesting();
  EXPECT_TRUE(WebSecurityPolicy::shouldTreatURLSchemeAsCORSEnabled("https"));
  EXPECT_FALSE(WebSecurityPolicy::shouldTreatURLSchemeAsCORSEnabled("file"));
  WebSecurityPolicy::registerURLSchemeAsCORSEnabled("file");
  // Registered in upper case and asked for in lower case, which shows that scheme names match
  // without regard to case.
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

  // The source is given as a URL but matched by origin, so its path need not equal the page's.
  // With false as the last argument the entry covers the exact host: eu.api.test stays refused,
  // and so does https, because the scheme has to match too.
  WebSecurityPolicy::addOriginAccessWhitelistEntry(GURL("http://main.test/"),
                                                   "HTTP", "api.test", false);
  EXPECT_TRUE(page.canRequest(api));
  EXPECT_FALSE(page.canRequest(sub));
  EXPECT_FALSE(page.canRequest(GURL("https://api.test/")));
  // Other source origins are not widened.
  EXPECT_FALSE(
      WebSecurityOrigin::create(GURL("http://other.test/")).canRequest(api));

  // With true the entry also covers subdomains, matched at a dot: eu.api.test passes while
  // xapi.test, which merely ends in the same letters, does not.
  WebSecurityPolicy::addOriginAccessWhitelistEntry(GURL("http://main.test/"),
                                                   "http", "api.test", true);
  EXPECT_TRUE(page.canRequest(sub));
  EXPECT_FALSE(page.canRequest(GURL("http://xapi.test/")));

  // Removing takes out only the entry with the same values.
  WebSecurityPolicy::removeOriginAccessWhitelistEntry(GURL("http://main.test/"),
                                                      "http", "api.test", true);
  EXPECT_FALSE(page.canRequest(sub));
  EXPECT_TRUE(page.canRequest(api));
  // The two entries for api.test live side by side, so api.test stayed open after the subdomain
  // entry went. This one was added as "HTTP" and is found again as "http".
  WebSecurityPolicy::removeOriginAccessWhitelistEntry(
      GURL("http://main.test/"), "http", "api.test", false);
  EXPECT_FALSE(page.canRequest(api));
  WebSecurityPolicy::resetForTesting();
}

TEST(StorageAreaTest, QuotaCountsUTF16Bytes) {
  StorageArea area(20);
  // Key and value both count, at two bytes per UTF-16 unit: (2 + 4) * 2 = 12.
  EXPECT_TRUE(area.SetItem("ab", "cdef"));  // 12 bytes
  EXPECT_EQ(12u, area.bytes_used());
  // The new pair needs (1 + 4) * 2 = 10 bytes, and 12 + 10 is over 20. A refused write stores
  // nothing, as the later sums show.
  EXPECT_FALSE(area.SetItem("x", "yyyy"));  // would be 22
  // Replacing frees the old value first: 12 - 8 + 2 = 6. That makes room for the 10 bytes refused
  // a moment ago.
  EXPECT_TRUE(area.SetItem("ab", "c"));     // replaces: 6 bytes
  EXPECT_TRUE(area.SetItem("x", "yyyy"));   // 16 bytes
  std::string value, key;
  EXPECT_TRUE(area.GetItem("x", &value));
  EXPECT_EQ("yyyy", value);
  EXPECT_TRUE(area.Key(1, &key));
  EXPECT_EQ("x", key);
  // Indexes start at 0, so with two items 2 is already past the end and gives false.
  EXPECT_FALSE(area.Key(2, &key));
  area.RemoveItem("ab");
  EXPECT_EQ(10u, area.bytes_used());
  area.Clear();
  EXPECT_EQ(0u, area.length());
}

// A change another process made is kept past this process's quota; the
// cached area's quota is then the process's one, never below 10 MiB.
TEST(StorageAreaTest, ApplySetItemQuotaTable) {
  constexpr uint32_t kTenMiB = 10485760u;
  const struct {
    uint32_t process_quota;
    uint32_t after;
  } cases[] = {{0, kTenMiB}, {4, kTenMiB}, {50u << 20, 50u << 20}};
  for (const auto& c : cases) {
    // The key alone takes 6 bytes, so a quota of 4 could not hold this item through SetItem.
    // ApplySetItem stores it all the same and replaces the quota.
    StorageArea area(4);
    area.ApplySetItem("key", "a value far over four bytes", c.process_quota);
    std::string value;
    EXPECT_TRUE(area.GetItem("key", &value)) << c.process_quota;
    EXPECT_EQ(c.after, area.quota()) << c.process_quota;
  }
  StorageArea area(100);
  // Reset does not enforce the quota either: (1 + 2) * 2 + (4 + 200) * 2 = 414 bytes go into an
  // area of 100.
  area.Reset({{"k", "vv"}, {"long", std::string(200, 'x')}});
  EXPECT_EQ(2u, area.length());
  EXPECT_EQ(414u, area.bytes_used());
  // Once over quota, even a one-letter key with an empty value, 2 bytes, is turned away.
  EXPECT_FALSE(area.Fits("z", ""));
}

TEST(WindowFeaturesTest, Parse) {
  // The string mixes commas, a semicolon, spaces around "=" and a bare name, and all of them have
  // to parse.
  WebWindowFeatures features =
      WebWindowFeatures::Parse("width=300, height = 200;left=5 resizable=no,x");
  EXPECT_TRUE(features.widthSet);
  EXPECT_EQ(300, features.width);
  EXPECT_EQ(200, features.height);
  // This value comes from "left"; the bare "x" at the end does not disturb it and is merely kept
  // in raw.
  EXPECT_EQ(5, features.x);
  EXPECT_FALSE(features.ySet);
  EXPECT_FALSE(features.resizable);
  EXPECT_EQ(1u, features.raw.count("x"));
  EXPECT_TRUE(WebWindowFeatures::Parse("").raw.empty());
}

}  // namespace
}  // namespace blink
