#include "content/browser/child_process_security_policy_impl.h"

#include "base/files/file_path.h"
#include "gtest/gtest.h"
#include "url/gurl.h"

namespace content {
namespace {

TEST(ChildProcessSecurityPolicyTest, RequestRules) {
  ChildProcessSecurityPolicyImpl policy;
  const int kChild = 7;
  // Unknown children may do nothing, whatever is granted to them.
  policy.GrantScheme(kChild, "app");
  EXPECT_FALSE(policy.CanRequestURL(kChild, GURL("http://example.com/")));

  policy.Add(kChild);
  struct Case {
    const char* url;
    bool allowed;
  } cases[] = {
      {"http://example.com/", true}, {"https://example.com/a", true},
      {"data:text/html,hi", true},   {"about:blank", true},
      {"file:///etc/passwd", false}, {"app://host/index.html", false},
      {"qv:version", false},         {"not a url", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.allowed, policy.CanRequestURL(kChild, GURL(c.url))) << c.url;

  policy.GrantScheme(kChild, "app");
  EXPECT_TRUE(policy.CanRequestURL(kChild, GURL("app://other/x.js")));
  // A granted file covers only itself; a granted folder what is inside.
  policy.GrantReadFile(kChild, base::FilePath("/srv/app"));
  EXPECT_TRUE(policy.CanRequestURL(kChild, GURL("file:///srv/app/a/b.html")));
  EXPECT_FALSE(policy.CanRequestURL(kChild, GURL("file:///srv/apple")));
  // A path that climbs out of the granted folder is not inside it.
  EXPECT_TRUE(policy.CanReadFile(kChild, base::FilePath("/srv/app/x")));
  EXPECT_FALSE(
      policy.CanReadFile(kChild, base::FilePath("/srv/app/../../etc/passwd")));
  // Granting a URL of a scheme grants the scheme.
  policy.GrantRequestURL(kChild, GURL("qv:version"));
  EXPECT_TRUE(policy.CanRequestURL(kChild, GURL("qv:gpu")));
  EXPECT_FALSE(policy.CanRequestURL(kChild + 1, GURL("qv:gpu")));
}

TEST(ChildProcessSecurityPolicyTest, UniversalPermissionsUntilRemoved) {
  ChildProcessSecurityPolicyImpl policy;
  policy.Add(3);
  policy.Add(4);
  EXPECT_FALSE(policy.CanReadFile(3, base::FilePath("/etc/hosts")));
  EXPECT_FALSE(policy.CanReadRawCookies(3));
  policy.GrantUniversalPermissions(3);
  policy.GrantUniversalPermissions(99);  // Unknown: ignored.
  EXPECT_TRUE(policy.CanReadFile(3, base::FilePath("/etc/hosts")));
  EXPECT_TRUE(policy.CanRequestURL(3, GURL("file:///etc/hosts")));
  EXPECT_TRUE(policy.CanRequestURL(3, GURL("never-granted://x")));
  EXPECT_TRUE(policy.CanReadRawCookies(3));
  EXPECT_FALSE(policy.CanRequestURL(4, GURL("file:///etc/hosts")));
  EXPECT_FALSE(policy.IsKnown(99));

  policy.Remove(3);
  EXPECT_FALSE(policy.CanRequestURL(3, GURL("http://example.com/")));
  // A new child with the same id starts without the grant.
  policy.Add(3);
  EXPECT_FALSE(policy.HasUniversalPermissions(3));
}

}  // namespace
}  // namespace content
