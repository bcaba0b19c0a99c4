#include <memory>
#include <string>

#include "base/json/json_reader.h"
#include "base/values.h"
#include "engine_changes/extensions/built_in_app_changes.h"
#include "extensions/browser/extension_function_dispatcher.h"
#include "extensions/browser/extension_registry.h"
#include "extensions/browser/process_map.h"
#include "extensions/common/extension.h"
#include "extensions/common/extension_messages.h"
#include "extensions/common/extension_overrides.h"
#include "extensions/renderer/dispatcher.h"
#include "gtest/gtest.h"
#include "src/browser/shell_extension_system.h"
#include "src/common/shell_extensions_client.h"
#include "src/geolocation/shell_access_token_store.h"
#include "url/url_util.h"

namespace extensions {
namespace {

std::unique_ptr<base::DictionaryValue> Dictionary(const std::string& json) {
  std::unique_ptr<base::Value> value = base::JSONReader::Read(json);
  base::DictionaryValue* dictionary = nullptr;
  EXPECT_TRUE(value && value->GetAsDictionary(&dictionary)) << json;
  return dictionary ? dictionary->DeepCopy() : nullptr;
}

std::vector<std::string> Strings(const base::DictionaryValue& manifest,
                                 const char* path) {
  std::vector<std::string> out;
  const base::ListValue* list = nullptr;
  if (!manifest.GetList(path, &list))
    return out;
  for (size_t i = 0; i < list->GetSize(); ++i) {
    std::string text;
    list->GetString(i, &text);
    out.push_back(text);
  }
  return out;
}

class BuiltInAppTest : public testing::Test {
 protected:
  void SetUp() override {
    // As the content client registers them.
    url::AddStandardScheme("app");
    url::AddStandardScheme("chrome-extension");
    ExtensionsClient::Set(&client_);
    InstallBuiltInAppChanges();
  }
  void TearDown() override {
    SetExtensionOverrides(ExtensionOverrides());
    ExtensionsClient::Set(nullptr);
  }

  scoped_refptr<const Extension> Make(const std::string& package_json,
                                      const std::string& name = "") {
    std::unique_ptr<base::DictionaryValue> manifest =
        ShellExtensionSystem::BuildBuiltInAppManifest(
            Dictionary(package_json).get());
    if (!name.empty())
      manifest->SetString("name", name);
    std::string error;
    scoped_refptr<const Extension> extension =
        Extension::Create(base::FilePath("/opt/app"), Manifest::INTERNAL,
                          *manifest, Extension::NO_FLAGS, &error);
    EXPECT_TRUE(extension) << error;
    return extension;
  }

  ShellExtensionsClient client_;
};

TEST_F(BuiltInAppTest, ManifestOfThePackage) {
  struct Case {
    const char* package;
    std::vector<std::string> scripts;
    std::vector<std::string> extra_permissions;
  } cases[] = {
      {R"({"name": "p"})", {"qvapp/background.js"}, {}},
      {R"({"name": "p", "bg-script": "bg.js"})",
       {"qvapp/background.js", "bg.js"},
       {}},
      {R"({"name": "p", "bg-script": 7})", {"qvapp/background.js"}, {}},
      {R"({"name": "p", "permissions": ["videoCapture", "geolocation", 3,
                                        "audioCapture"]})",
       {"qvapp/background.js"},
       {"videoCapture", "audioCapture"}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<base::DictionaryValue> manifest =
        ShellExtensionSystem::BuildBuiltInAppManifest(
            Dictionary(c.package).get());
    std::string name, version;
    int manifest_version = 0;
    EXPECT_TRUE(manifest->GetString("name", &name));
    EXPECT_EQ(name, "quorvel");
    EXPECT_TRUE(manifest->GetString("version", &version));
    EXPECT_EQ(version, "1");
    EXPECT_TRUE(manifest->GetInteger("manifest_version", &manifest_version));
    EXPECT_EQ(manifest_version, 2);
    EXPECT_EQ(Strings(*manifest, "app.urls"),
              (std::vector<std::string>{"qv:*", "file://*", "app://*"}));
    EXPECT_EQ(Strings(*manifest, "app.background.scripts"), c.scripts)
        << c.package;
    std::vector<std::string> permissions = {"webview", "webRequest",
                                            "webRequestBlocking", "<all_urls>"};
    permissions.insert(permissions.end(), c.extra_permissions.begin(),
                       c.extra_permissions.end());
    EXPECT_EQ(Strings(*manifest, "permissions"), permissions) << c.package;
  }
  scoped_refptr<const Extension> app = Make(R"({"name": "p"})");
  EXPECT_EQ(app->id(), kBuiltInAppId);
}

TEST_F(BuiltInAppTest, ContextsOfTheBuiltInAppAreAlwaysBlessed) {
  scoped_refptr<const Extension> built_in = Make(R"({"name": "p"})");
  scoped_refptr<const Extension> other = Make(R"({"name": "p"})", "other");
  ProcessMap map;
  const int kProcess = 7;
  // The process map: the built-in app in any process; another app only in
  // its own.
  EXPECT_EQ(map.GetMostLikelyContextType(built_in.get(), kProcess),
            ContextType::BLESSED_EXTENSION);
  EXPECT_EQ(map.GetMostLikelyContextType(other.get(), kProcess),
            ContextType::BLESSED_WEB_PAGE);
  EXPECT_EQ(map.GetMostLikelyContextType(nullptr, kProcess),
            ContextType::WEB_PAGE);
  map.Insert(other->id(), kProcess);
  EXPECT_EQ(map.GetMostLikelyContextType(other.get(), kProcess),
            ContextType::BLESSED_EXTENSION);

  // The renderer's dispatcher.
  DefaultDispatcherDelegate delegate;
  Dispatcher dispatcher(&delegate);
  dispatcher.AddExtensionForTesting(built_in.get());
  const GURL file("file:///opt/app/index.html");
  EXPECT_EQ(dispatcher.GetExtensionByURL(file), built_in.get());
  EXPECT_EQ(dispatcher.ClassifyContext(built_in.get(), file, 0, false),
            ContextType::BLESSED_EXTENSION);
  EXPECT_EQ(dispatcher.ClassifyContext(built_in.get(), file, 1, false),
            ContextType::CONTENT_SCRIPT);
  EXPECT_EQ(dispatcher.ClassifyContext(built_in.get(), file, 0, true),
            ContextType::WEB_PAGE);
  EXPECT_EQ(dispatcher.ClassifyContext(other.get(), file, 0, false),
            ContextType::BLESSED_WEB_PAGE);
  EXPECT_EQ(dispatcher.ClassifyContext(
                other.get(), GURL("chrome-extension://other/a.html"), 0, false),
            ContextType::UNBLESSED_EXTENSION);
  EXPECT_EQ(dispatcher.ClassifyContext(nullptr, GURL("http://a.b/"), 0, false),
            ContextType::WEB_PAGE);

  // Without the changes the built-in app is an app like the other.
  SetExtensionOverrides(ExtensionOverrides());
  EXPECT_EQ(map.GetMostLikelyContextType(built_in.get(), kProcess),
            ContextType::BLESSED_WEB_PAGE);
  EXPECT_EQ(dispatcher.ClassifyContext(built_in.get(), file, 0, false),
            ContextType::BLESSED_WEB_PAGE);
}

TEST_F(BuiltInAppTest, BuiltInAppDocumentsGetNoDefaultAppStylesheets) {
  scoped_refptr<const Extension> built_in = Make(R"({"name": "p"})");
  scoped_refptr<const Extension> other = Make(R"({"name": "p"})", "other");
  DefaultDispatcherDelegate delegate;
  Dispatcher dispatcher(&delegate);
  EXPECT_EQ(dispatcher.DefaultAppStylesheetsFor(built_in.get()), "");
  const std::string sheets = dispatcher.DefaultAppStylesheetsFor(other.get());
  EXPECT_NE(sheets.find(std::string("font-family: ") +
                        Dispatcher::kDefaultFontFamily),
            std::string::npos)
      << sheets;
  EXPECT_NE(sheets.find(Dispatcher::kPlatformAppStylesheet), std::string::npos);
  EXPECT_EQ(sheets.find('$'), std::string::npos) << sheets;
}

TEST_F(BuiltInAppTest, ForwardsExactlyTheFourExtensionMessages) {
  base::ListValue list;
  EXPECT_TRUE(Dispatcher::ShouldForwardToDispatcher(ExtensionMsg_Loaded(list)));
  EXPECT_TRUE(Dispatcher::ShouldForwardToDispatcher(
      ExtensionMsg_ActivateExtension("")));
  EXPECT_TRUE(Dispatcher::ShouldForwardToDispatcher(
      ExtensionMsg_Response(1, 2, true, list, "")));
  EXPECT_TRUE(Dispatcher::ShouldForwardToDispatcher(
      ExtensionMsg_MessageInvoke("", "", "", list)));
  EXPECT_EQ(ExtensionMsg_Loaded::ID, 0x2B022Eu);
  EXPECT_EQ(ExtensionMsg_ActivateExtension::ID, 0x2B0233u);
  EXPECT_EQ(ExtensionMsg_Response::ID, 0x2B0239u);
  EXPECT_EQ(ExtensionMsg_MessageInvoke::ID, 0x2B0240u);
  EXPECT_FALSE(Dispatcher::ShouldForwardToDispatcher(
      ExtensionHostMsg_Request(1, ExtensionHostMsg_Request_Params())));
  EXPECT_EQ(ExtensionHostMsg_Request::ID, 0x2B0247u);
}

TEST_F(BuiltInAppTest, FunctionsAreRefusedToPagesThatAreNotTheApps) {
  // Any distinct pointer keys the context's services.
  int context_key = 0;
  auto* context = reinterpret_cast<content::BrowserContext*>(&context_key);
  scoped_refptr<const Extension> app = Make(R"({"name": "p"})");
  ExtensionRegistry::Get(context)->AddEnabled(app);

  struct Case {
    const char* extension_id;
    const char* source;
    const char* committed;
    const char* function;
    const char* error;  // Empty: the call runs.
  } cases[] = {
      {"quorvel", "file:///opt/app/index.html", "file:///opt/app/index.html",
       "runtime.getPlatformInfo", ""},
      {"quorvel", "chrome-extension://quorvel/_generated_background_page.html",
       "chrome-extension://quorvel/_generated_background_page.html",
       "runtime.getPlatformInfo", ""},
      {"quorvel", "http://evil.example/", "http://evil.example/",
       "runtime.getPlatformInfo", "Access to extension API denied."},
      // A page that claims to be the app's, in a window that is not.
      {"quorvel", "file:///opt/app/index.html", "http://evil.example/",
       "runtime.getPlatformInfo", "Access to extension API denied."},
      {"nobody", "file:///opt/app/index.html", "file:///opt/app/index.html",
       "runtime.getPlatformInfo", "Access to extension API denied."},
      {"quorvel", "file:///opt/app/index.html", "file:///opt/app/index.html",
       "runtime.reboot", "Unknown extension function runtime.reboot."},
  };
  for (const Case& c : cases) {
    ExtensionHostMsg_Request_Params params;
    params.name = c.function;
    params.extension_id = c.extension_id;
    params.source_url = GURL(c.source);
    base::ListValue response;
    std::string error;
    const bool ran = ExtensionFunctionDispatcher::Run(
        context, params, 3, 4, GURL(c.committed), &response, &error);
    EXPECT_EQ(ran, !*c.error) << c.source << " " << c.function;
    EXPECT_EQ(error, c.error) << c.source << " " << c.function;
    if (ran) {
      const base::DictionaryValue* info = nullptr;
      ASSERT_TRUE(response.GetDictionary(0, &info));
      std::string os;
      EXPECT_TRUE(info->GetString("os", &os));
    }
  }
  ExtensionRegistryFactory::GetInstance()->BrowserContextDestroyed(context);
}

TEST(ShellAccessTokenStoreTest, OnlyThePlaceholderTokenForTheEmptyURL) {
  content::AccessTokenStore::AccessTokenSet tokens =
      content::ShellAccessTokenStore::PlaceholderTokens();
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_TRUE(tokens.begin()->first.is_empty());
  EXPECT_EQ(tokens.begin()->second.size(), 22u);
}

}  // namespace
}  // namespace extensions
