/*
 * Builds Package objects from manifests written to a temporary app folder and checks what they
 * expose. The fixture writes package.json, rebuilds the process command line with the folder as
 * its argument, and only then constructs the Package, which reads both. Results show up in two
 * places: the accessors, and the switches that the constructor adds to the command line. That
 * command line is state shared by the whole process, so each load resets it first.
 */
#include "src/qv_package.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include "base/command_line.h"
#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"
#include "base/values.h"
#include "ui/gfx/codec/png_codec.h"
#include "ui/gfx/image/image.h"
#include "url/gurl.h"

namespace qv {
namespace {

// Each test gets a fresh process command line naming the app folder.
class PackageTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.CreateUniqueTempDir());
    app_ = dir_.path().Append("app");
    ASSERT_TRUE(base::CreateDirectory(app_));
  }

  void TearDown() override { base::CommandLine::Reset(); }

  // Calling this again in one test overwrites the manifest and replaces the command line, so
  // switches left by an earlier package are gone. Extra arguments follow the app folder.
  std::unique_ptr<Package> Load(const std::string& manifest,
                                std::vector<std::string> extra_args = {}) {
    EXPECT_EQ(static_cast<int>(manifest.size()),
              base::WriteFile(app_.Append("package.json"), manifest.data(),
                              manifest.size()));
    std::vector<std::string> argv = {"qv", app_.value()};
    argv.insert(argv.end(), extra_args.begin(), extra_args.end());
    base::CommandLine::Reset();
    // The pointers refer to strings inside argv, so they are collected only after its last
    // insertion; a later one could move the strings.
    std::vector<const char*> raw;
    for (const std::string& arg : argv)
      raw.push_back(arg.c_str());
    base::CommandLine::Init(static_cast<int>(raw.size()), raw.data());
    return std::unique_ptr<Package>(new Package());
  }

  base::CommandLine* command_line() {
    return base::CommandLine::ForCurrentProcess();
  }

  base::ScopedTempDir dir_;
  base::FilePath app_;
};

TEST_F(PackageTest, ChromiumArgsAreTokenisedWithSingleQuotes) {
  // Single quotes group text and are then removed: 'x y' becomes one value, and the unclosed quote
  // in it's just disappears. One dash is enough for a switch, while a token without a dash is
  // dropped.
  auto package = Load(R"({"name": "a",
      "chromium-args": "--a --b='x y' plain -c=1 --d=it's"})");
  EXPECT_TRUE(command_line()->HasSwitch("a"));
  EXPECT_EQ("x y", command_line()->GetSwitchValueASCII("b"));
  EXPECT_EQ("1", command_line()->GetSwitchValueASCII("c"));
  EXPECT_EQ("its", command_line()->GetSwitchValueASCII("d"));
  EXPECT_FALSE(command_line()->HasSwitch("plain"));
  // Dropped tokens are not positional arguments either.
  EXPECT_EQ(1u, command_line()->GetArgs().size());
}

TEST_F(PackageTest, JsFlagsAndAudioBufferSize) {
  // Only a JSON string holding a positive whole number is passed on. The bare number 2048 has the
  // wrong type, and "12x" fails because of its trailing letter.
  struct Case {
    const char* value;
    bool appended;
  } cases[] = {
      {"\"2048\"", true}, {"2048", false},    {"\"0\"", false},
      {"\"-1\"", false},  {"\"12x\"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    auto package = Load(std::string("{\"name\": \"a\", \"js-flags\": "
                                    "\"--harmony\", \"audio-buffer-size\": ") +
                        c.value + "}");
    EXPECT_EQ(c.appended, command_line()->HasSwitch("audio-buffer-size"));
    if (c.appended)
      EXPECT_EQ("2048",
                command_line()->GetSwitchValueASCII("audio-buffer-size"));
    // A rejected buffer size must not stop the other switches from being applied.
    EXPECT_EQ("--harmony", command_line()->GetSwitchValueASCII("js-flags"));
  }
}

TEST_F(PackageTest, DefaultsAndAccessors) {
  // Values of the wrong type count as absent: the number 5 gives way to the default name and the
  // string "no" leaves Node on. The real boolean false is honoured.
  auto package = Load(R"({"name": 5, "nodejs": "no", "extension": false})");
  // The manifest text is kept as written, before the defaults.
  EXPECT_EQ(std::string::npos, package->package_string().find("window"));
  base::DictionaryValue* window = package->GetWindowManifest();
  ASSERT_TRUE(window);
  std::string position;
  EXPECT_TRUE(window->GetString("position", &position));
  EXPECT_EQ("center", position);
  EXPECT_EQ("quorvel", package->GetName());
  EXPECT_TRUE(package->GetUseNode());
  EXPECT_FALSE(package->GetUseExtension());
  EXPECT_EQ("qv:blank", package->GetStartupURL().spec());
}

TEST_F(PackageTest, WindowThatIsNotADictionaryStays) {
  auto package = Load(R"({"name": "a", "window": 3})");
  EXPECT_TRUE(package->root()->HasKey("window"));
  // The odd value stays in the root but is not offered as a dictionary, so callers have to handle
  // null.
  EXPECT_EQ(nullptr, package->GetWindowManifest());
}

TEST_F(PackageTest, MainResolution) {
  // Surplus climbs stop at the app folder: in sub/../../../x.html the first .. cancels sub, the
  // other two have no effect, and x.html in the root remains. The doubled backslashes are JSON
  // escapes for single ones, which act as separators, and %2e counts as a dot. Queries and
  // fragments survive, and URLs with another scheme pass through unchanged.
  struct Case {
    const char* main;
    std::string expected;
  } cases[] = {
      {"index.html", "file://" + app_.value() + "/index.html"},
      {"sub/page.html", "file://" + app_.value() + "/sub/page.html"},
      {"/abs/page.html", "file://" + app_.value() + "/abs/page.html"},
      // Package paths never leave the root, however they climb.
      {"../../../../etc/hostname", "file://" + app_.value() + "/etc/hostname"},
      {"sub/../../../x.html", "file://" + app_.value() + "/x.html"},
      {"..\\\\..\\\\etc\\\\hostname",
       "file://" + app_.value() + "/etc/hostname"},
      {"%2e%2e/%2E%2e/etc/hostname",
       "file://" + app_.value() + "/etc/hostname"},
      {"file:../../etc/hostname", "file://" + app_.value() + "/etc/hostname"},
      {"index.html?a=1#/route",
       "file://" + app_.value() + "/index.html?a=1#/route"},
      {"app://x/index.html", "app://x/index.html"},
      {"http://127.0.0.1:8000/", "http://127.0.0.1:8000/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.main);
    auto package =
        Load(std::string("{\"name\": \"a\", \"main\": \"") + c.main + "\"}");
    EXPECT_EQ(c.expected, package->GetStartupURL().spec());
  }
}

TEST_F(PackageTest, UrlSwitch) {
  auto package = Load(R"({"name": "a"})", {"--url=example.com"});
  EXPECT_EQ("http://example.com/", package->GetStartupURL().spec());
  package = Load(R"({"name": "a"})", {"--url=localhost:8080"});
  EXPECT_EQ("localhost", package->GetStartupURL().scheme());
}

TEST_F(PackageTest, ErrorPageWithoutResourcePack) {
  // An empty list is valid JSON but not a dictionary, so it is refused as a manifest and startup
  // goes to the error page.
  auto package = Load("[]");
  EXPECT_EQ("data:text/html;base64,VW5hYmxlIHRvIGZpbmQgcXYucGFrLgo=",
            package->error_page_url());
  EXPECT_EQ(package->error_page_url(), package->GetStartupURL().spec());
  // The default manifest took over.
  EXPECT_EQ("quorvel", package->GetName());
}

TEST_F(PackageTest, NoToolbarDefaultManifest) {
  // Load() is not used because this case needs a folder that does not exist and so has no
  // manifest.
  base::CommandLine::Reset();
  const std::string missing = dir_.path().Append("missing").value();
  const char* argv[] = {"qv", missing.c_str(), "--no-toolbar"};
  base::CommandLine::Init(3, argv);
  Package package;
  // Starts as true, so the false below can only have come from the default manifest.
  bool toolbar = true;
  ASSERT_TRUE(package.GetWindowManifest());
  EXPECT_TRUE(package.GetWindowManifest()->GetBoolean("toolbar", &toolbar));
  EXPECT_FALSE(toolbar);
}

TEST_F(PackageTest, GetImage) {
  auto package = Load(R"({"name": "a"})");
  SkBitmap bitmap;
  // Unequal sides would reveal swapped width and height.
  bitmap.allocN32Pixels(4, 3);
  bitmap.eraseARGB(255, 10, 20, 30);
  std::vector<unsigned char> png;
  ASSERT_TRUE(gfx::PNGCodec::EncodeBGRASkBitmap(bitmap, false, &png));
  base::WriteFile(app_.Append("icon.png"),
                  reinterpret_cast<const char*>(png.data()), png.size());
  base::WriteFile(app_.Append("bad.png"), "not a png", 9);

  gfx::Image image;
  EXPECT_TRUE(package->GetImage(base::FilePath("icon.png"), &image));
  EXPECT_EQ(4, image.Width());
  EXPECT_EQ(3, image.Height());

  gfx::Image untouched;
  EXPECT_FALSE(package->GetImage(base::FilePath("bad.png"), &untouched));
  EXPECT_FALSE(package->GetImage(base::FilePath("none.png"), &untouched));
  // Both failures must leave the caller's image as it was; the same object is then filled through
  // an absolute path.
  EXPECT_TRUE(untouched.IsEmpty());
  EXPECT_TRUE(package->GetImage(app_.Append("icon.png"), &untouched));
}

}  // namespace
}  // namespace qv
