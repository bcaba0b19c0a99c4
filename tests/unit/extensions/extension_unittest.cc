/*
 * Tests building an Extension from a JSON manifest and a root path, first for refusals and then
 * for what one full app manifest yields. Manifest() parses each literal into a dictionary, which
 * is dereferenced straight into Extension::Create. A refusal shows as a null result plus text in
 * the error string, so both are checked. The second test sets a global ExtensionsClient pointer
 * around Create and clears it again before reading the app's properties.
 */
#include "extensions/common/extension.h"

#include <memory>
#include <string>

#include "base/json/json_reader.h"
#include "base/values.h"
#include "gtest/gtest.h"
#include "src/common/shell_extensions_client.h"
#include "url/url_util.h"

namespace extensions {
namespace {

// Bad JSON, or JSON that is not an object, records a failure and returns null. Callers dereference
// the result unchecked, so literals must be valid objects. The copy is needed because the inner
// pointer refers into the parsed value, which dies on return.
std::unique_ptr<base::DictionaryValue> Manifest(const std::string& json) {
  std::unique_ptr<base::Value> value = base::JSONReader::Read(json);
  base::DictionaryValue* dictionary = nullptr;
  EXPECT_TRUE(value && value->GetAsDictionary(&dictionary)) << json;
  return dictionary ? dictionary->DeepCopy() : nullptr;
}

const char kRoot[] = "/opt/app";

TEST(ExtensionTest, CreationErrors) {
  struct Case {
    const char* manifest;
    const char* error_part;  // Empty: the extension is made.
  } cases[] = {
      {R"({"name": "a", "version": "1", "manifest_version": 2})", ""},
      {R"({"version": "1", "manifest_version": 2})", "\"name\""},
      {R"({"name": "a", "manifest_version": 2})", "\"version\""},
      {R"({"name": "a", "version": "1.x", "manifest_version": 2})",
       "\"version\""},
      {R"({"name": "a", "version": "1.2.3.4.5", "manifest_version": 2})",
       "\"version\""},
      {R"({"name": "a", "version": "1", "manifest_version": "2"})",
       "\"manifest_version\""},
      {R"({"name": "a", "version": "1", "manifest_version": 3})",
       "\"manifest_version\""},
      {R"({"name": "a", "version": "1", "manifest_version": 2,
           "app": {"urls": "file://*"}})",
       "\"app.urls\""},
      {R"({"name": "a", "version": "1", "manifest_version": 2,
           "app": {"urls": ["ftp"]}})",
       "is not a URL pattern"},
      {R"({"name": "a", "version": "1", "manifest_version": 2,
           "app": {"background": {"scripts": ["../x.js"]}}})",
       "does not name a file inside"},
      {R"({"name": "a", "version": "1", "manifest_version": 2,
           "app": {"background": {"scripts": ["/abs.js"]}}})",
       "does not name a file inside"},
      {R"({"name": "a", "version": "1", "manifest_version": 2,
           "permissions": [3]})",
       "\"permissions\""},
  };
  for (const Case& c : cases) {
    std::string error;
    scoped_refptr<Extension> extension =
        Extension::Create(base::FilePath(kRoot), Manifest::INTERNAL,
                          *Manifest(c.manifest), Extension::NO_FLAGS, &error);
    // Tests the first character, so an empty string means creation must succeed.
    if (!*c.error_part) {
      EXPECT_TRUE(extension) << c.manifest << ": " << error;
    } else {
      EXPECT_FALSE(extension) << c.manifest;
      // Looks for a fragment, not the whole message. Version "1.2.3.4.5" passes when the error
      // contains "version" in quotes, whatever the rest says.
      EXPECT_NE(error.find(c.error_part), std::string::npos)
          << c.manifest << ": " << error;
    }
  }
  std::string error;
  // The manifest is one the table accepts, so only the relative path can cause this refusal.
  EXPECT_FALSE(Extension::Create(
      base::FilePath("relative"), Manifest::INTERNAL,
      *Manifest(R"({"name": "a", "version": "1", "manifest_version": 2})"),
      Extension::NO_FLAGS, &error));
  EXPECT_NE(error.find("absolute"), std::string::npos) << error;
}

TEST(ExtensionTest, AppOfTheManifest) {
  // Registered before any URL is parsed, because GURL splits out a host such as "my_app" only for
  // standard schemes.
  url::AddStandardScheme("app");
  url::AddStandardScheme("chrome-extension");
  ShellExtensionsClient client;
  ExtensionsClient::Set(&client);
  std::string error;
  scoped_refptr<Extension> app = Extension::Create(
      base::FilePath(kRoot), Manifest::INTERNAL,
      *Manifest(R"({"name": "My App", "version": "1", "manifest_version": 2,
                   "app": {"urls": ["qv:*", "file://*", "app://*"],
                           "background": {"scripts": ["a.js", "b/c.js"]}},
                   "permissions": ["audioCapture", "<all_urls>", "bogus"]})"),
      Extension::NO_FLAGS, &error);
  // Cleared before the assertion below: a failing ASSERT returns at once and would leave the
  // global pointing at a dead stack object.
  ExtensionsClient::Set(nullptr);
  ASSERT_TRUE(app) << error;
  // The id comes from the name: "My App" is lowercased and its space becomes an underscore. The
  // same id is the host of the app's URL.
  EXPECT_EQ(app->id(), "my_app");
  EXPECT_EQ(app->url().spec(), "chrome-extension://my_app/");
  EXPECT_TRUE(app->is_app());
  EXPECT_EQ(app->background_scripts(),
            (std::vector<std::string>{"a.js", "b/c.js"}));
  EXPECT_EQ(app->GetBackgroundURL().spec(),
            "chrome-extension://my_app/_generated_background_page.html");
  // Extent patterns without a path cover every path.
  for (const char* own :
       {"qv:blank", "file:///tmp/x/index.html", "app://host/a/b.html",
        "chrome-extension://my_app/win.html"}) {
    // The last address matches none of the listed patterns. It counts as the app's own because its
    // host is the app's id.
    EXPECT_TRUE(app->IsOwnURL(GURL(own))) << own;
  }
  for (const char* other : {"http://example.com/", "https://a.b/file",
                            "chrome-extension://other/win.html"}) {
    // The "<all_urls>" permission does not make a page the app's own; ownership and host access
    // are separate answers.
    EXPECT_FALSE(app->IsOwnURL(GURL(other))) << other;
  }
  EXPECT_TRUE(app->HasAPIPermission("audioCapture"));
  EXPECT_FALSE(app->HasAPIPermission("videoCapture"));
  // An unknown permission does not stop creation. It is dropped and leaves the single install
  // warning counted next.
  EXPECT_FALSE(app->HasAPIPermission("bogus"));
  EXPECT_EQ(app->install_warnings().size(), 1u);
  EXPECT_TRUE(app->host_permissions().MatchesURL(GURL("https://x.y/")));
}

}  // namespace
}  // namespace extensions
