/*
 * Checks how a NativeWindow takes its settings from a JSON manifest and from the process command
 * line, with no real shell behind it. Manifest text is parsed into a dictionary and handed to a
 * recording subclass, whose overrides append strings to a list that is compared with the expected
 * sequence. Transparency, the frame and the drawing flags are settled while the window is
 * constructed, so switches must be in place before that. The other settings arrive through
 * InitFromManifest, which the caller runs afterwards. The command line and two global flags are
 * shared by the whole process, so the fixture resets the switches after each test.
 */
#include <memory>
#include <string>
#include <vector>

#include "base/command_line.h"
#include "base/json/json_reader.h"
#include "base/values.h"
#include "gtest/gtest.h"
#include "src/browser/native_window.h"
#include "tests/unit/qv/shell_test_support.h"

namespace qv {
namespace {

// Writes down the operations InitFromManifest calls, in order.
class RecordingWindow : public NativeWindow {
 public:
  // The shell pointer is empty, so the base class has to work without one. Virtual calls made
  // inside the base constructor would not reach the overrides below, so the list holds just what
  // happens after construction.
  explicit RecordingWindow(base::DictionaryValue* manifest)
      : NativeWindow(base::WeakPtr<content::Shell>(), manifest) {}

  // Compared whole with the expected list, so a missing, extra or reordered call fails, and so
  // does a change in the text an override writes.
  std::vector<std::string> calls;

  gfx::NativeView GetHostView() const override { return nullptr; }
  gfx::Point GetDialogPosition(const gfx::Size& size) override {
    return gfx::Point();
  }
  void AddObserver(web_modal::ModalDialogHostObserver* observer) override {}
  void RemoveObserver(web_modal::ModalDialogHostObserver* observer) override {}
  gfx::Size GetMaximumDialogSize() override { return gfx::Size(); }
  void Close() override { calls.push_back("Close"); }
  void SetBounds(const gfx::Rect& bounds) override {
    calls.push_back("SetBounds");
  }
  // The argument is dropped, so Focus(true) and Focus(false) leave the same entry.
  void Focus(bool focus) override { calls.push_back("Focus"); }
  void Show() override { calls.push_back("Show"); }
  void Hide() override { calls.push_back("Hide"); }
  void Maximize() override { calls.push_back("Maximize"); }
  void Unmaximize() override { calls.push_back("Unmaximize"); }
  void Minimize() override { calls.push_back("Minimize"); }
  void Restore() override { calls.push_back("Restore"); }
  void SetFullscreen(bool fullscreen) override {
    calls.push_back(std::string("SetFullscreen ") + Bool(fullscreen));
  }
  bool IsFullscreen() override { return false; }
  // Leaves no entry, like the other empty overrides, so a call to it would go unnoticed by the
  // comparisons below.
  void SetTransparent(bool transparent) override {}
  void SetSize(const gfx::Size& size) override {}
  gfx::Size GetSize() override { return gfx::Size(); }
  void SetMinimumSize(int width, int height) override {
    calls.push_back("SetMinimumSize " + std::to_string(width) + "," +
                    std::to_string(height));
  }
  void SetMaximumSize(int width, int height) override {
    calls.push_back("SetMaximumSize " + std::to_string(width) + "," +
                    std::to_string(height));
  }
  void SetResizable(bool resizable) override {
    calls.push_back(std::string("SetResizable ") + Bool(resizable));
  }
  void SetAlwaysOnTop(bool top) override {
    calls.push_back(std::string("SetAlwaysOnTop ") + Bool(top));
  }
  void SetShowInTaskbar(bool show) override {
    calls.push_back(std::string("SetShowInTaskbar ") + Bool(show));
  }
  void SetVisibleOnAllWorkspaces(bool all) override {
    calls.push_back(std::string("SetVisibleOnAllWorkspaces ") + Bool(all));
  }
  // Keeps the origin and drops the size: a rectangle at 10,20 is written as "Move 10,20" whatever
  // its width and height.
  void Move(const gfx::Rect& pos) override {
    calls.push_back("Move " + std::to_string(pos.x()) + "," +
                    std::to_string(pos.y()));
  }
  void SetPosition(const std::string& position) override {
    calls.push_back("SetPosition " + position);
  }
  gfx::Point GetPosition() override { return gfx::Point(); }
  void SetTitle(const std::string& title) override {
    calls.push_back("SetTitle " + title);
  }
  void RequestAttention(int count) override {}
  void SetBadgeLabel(const std::string& badge) override {}
  void SetProgressBar(double progress) override {}
  void SetKiosk(bool kiosk) override {
    calls.push_back(std::string("SetKiosk ") + Bool(kiosk));
  }
  bool IsKiosk() override { return false; }
  void SetMenu(qvapi::Menu* menu) override {}
  void SetInitialFocus(bool initial_focus) override {}
  bool InitialFocus() override { return true; }
  void AddToolbar() override { calls.push_back("AddToolbar"); }
  void SetToolbarButtonEnabled(ToolbarButton button, bool enabled) override {}
  void SetToolbarUrlEntry(const std::string& url) override {}
  void SetToolbarIsLoading(bool loading) override {}
  void UpdateDraggableRegions(
      const std::vector<DraggableRegion>& regions) override {}
  void HandleKeyboardEvent(
      const content::NativeWebKeyboardEvent& event) override {}

 private:
  // Returns a plain C string, which is why callers wrap their literal in std::string first: two
  // character pointers cannot be joined with +.
  static const char* Bool(bool value) { return value ? "true" : "false"; }
};

// Gives null both for text that is not JSON and for JSON whose top level is not a dictionary, such
// as a list.
std::unique_ptr<base::DictionaryValue> Parse(const std::string& json) {
  std::unique_ptr<base::Value> value = base::JSONReader::Read(json);
  base::DictionaryValue* dictionary = nullptr;
  if (!value || !value->GetAsDictionary(&dictionary))
    return nullptr;
  // The dictionary pointer points into the parsed value, which is destroyed on return, so the
  // caller gets a copy it owns.
  return dictionary->DeepCopy();
}

// Replaces the command line of the whole process. The first argument stands for the program name,
// so the switches start at the second.
void SetCommandLine(const std::vector<std::string>& switches) {
  std::vector<std::string> args = {"qv"};
  args.insert(args.end(), switches.begin(), switches.end());
  std::vector<const char*> argv;
  // The pointers are taken once args has its final size; adding strings later could move them and
  // leave argv dangling.
  for (const std::string& arg : args)
    argv.push_back(arg.c_str());
  // Init leaves an existing command line as it is, so the old one has to go first.
  base::CommandLine::Reset();
  base::CommandLine::Init(static_cast<int>(argv.size()), argv.data());
}

class NativeWindowManifestTest : public testing::Test {
 protected:
  // Without this, switches set by one test would still be read by windows built in the next.
  void TearDown() override { SetCommandLine({}); }
};

TEST_F(NativeWindowManifestTest, InitFromManifestOrderAndDefaults) {
  struct Case {
    // A complete "x" and "y" pair wins over "position": the second case gives 10, 20 and "center",
    // and records Move but no SetPosition.
    const char* manifest;
    // The order belongs to the code and not to the JSON text: the longest case lists "show" first
    // and "x" last, yet Move is recorded first and Show last.
    std::vector<std::string> calls;
  } cases[] = {
      // Nothing given: toolbar, default title, shown.
      {"{}", {"AddToolbar", "SetTitle quorvel", "Show"}},
      {R"({"x": 10, "y": 20, "position": "center", "toolbar": false,
           "title": "T", "show": false})",
       {"Move 10,20", "SetTitle T"}},
      // "x" without "y", or not an integer, falls back to "position".
      {R"({"x": 10, "position": "mouse", "toolbar": false})",
       {"SetPosition mouse", "SetTitle quorvel", "Show"}},
      {R"({"x": "10", "y": 5, "position": "center", "toolbar": false})",
       {"SetPosition center", "SetTitle quorvel", "Show"}},
      // A missing side of a limit is 0.
      {R"({"min_width": 400, "max_height": 300, "toolbar": false,
           "show": false})",
       {"SetMinimumSize 400,0", "SetMaximumSize 0,300", "SetTitle quorvel"}},
      // Every state key, in the fixed order.
      {R"({"show": true, "title": "All", "toolbar": true, "kiosk": true,
           "fullscreen": true, "visible-on-all-workspaces": true,
           "show_in_taskbar": false, "always-on-top": true,
           "resizable": false, "max_width": 900, "min_height": 10,
           "y": 1, "x": 2})",
       {"Move 2,1", "SetMinimumSize 0,10", "SetMaximumSize 900,0",
        "SetResizable false", "SetAlwaysOnTop true", "SetShowInTaskbar false",
        "SetVisibleOnAllWorkspaces true", "SetFullscreen true", "SetKiosk true",
        "AddToolbar", "SetTitle All", "Show"}},
      // The inert values call nothing.
      {R"({"always-on-top": false, "visible-on-all-workspaces": false,
           "fullscreen": false, "kiosk": false, "show_in_taskbar": true,
           "toolbar": false, "show": false})",
       {"SetTitle quorvel"}},
      // Wrong types count as absent.
      {R"({"resizable": "no", "fullscreen": 1, "title": 5, "show": "false",
           "toolbar": 0, "min_width": 1.5, "kiosk": "yes"})",
       {"AddToolbar", "SetTitle quorvel", "Show"}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<base::DictionaryValue> manifest = Parse(c.manifest);
    // Stops at a typing mistake in the table before the null pointer is dereferenced below.
    ASSERT_TRUE(manifest) << c.manifest;
    // A new window for each case starts with an empty list. It is declared after the manifest, so
    // it is destroyed before it.
    RecordingWindow window(manifest.get());
    window.InitFromManifest(manifest.get());
    EXPECT_EQ(c.calls, window.calls) << c.manifest;
  }
}

TEST_F(NativeWindowManifestTest, FrameTransparencyAndDrawingFlags) {
  struct Case {
    std::vector<std::string> switches;
    const char* manifest;
    // Expected value of a process-wide flag. It goes from true to false and back along the table,
    // so each construction must set it afresh.
    bool allowed;
    bool force_cpu;
    // Needs both the manifest key and the flag: with "transparent" true the window is transparent
    // in the second case, but not in the third, where the switch turns transparency off.
    bool transparent;
    // Stays true unless the manifest holds the boolean false; the number 0 in the last case does
    // not count.
    bool has_frame;
    bool warns;
  } cases[] = {
      {{}, "{}", true, false, false, true, false},
      {{},
       R"({"transparent": true, "frame": false})",
       true,
       false,
       true,
       false,
       false},
      {{"--disable-transparency"},
       R"({"transparent": true})",
       false,
       false,
       false,
       true,
       false},
      {{"--force-cpu-draw", "--disable-gpu"},
       "{}",
       true,
       true,
       false,
       true,
       false},
      {{"--force-cpu-draw"}, "{}", true, false, false, true, true},
      // Without transparency the CPU switch is not even read.
      {{"--force-cpu-draw", "--disable-transparency"},
       "{}",
       false,
       false,
       false,
       true,
       false},
      {{},
       R"({"transparent": "yes", "frame": 0})",
       true,
       false,
       false,
       true,
       false},
  };
  for (const Case& c : cases) {
    // Comes before the window is built, because its constructor reads the switches.
    SetCommandLine(c.switches);
    std::unique_ptr<base::DictionaryValue> manifest = Parse(c.manifest);
    // Opened before the window so that a warning logged by the constructor is caught.
    content::test::LogCapture log;
    RecordingWindow window(manifest.get());
    EXPECT_EQ(c.allowed, g_transparency_allowed) << c.manifest;
    EXPECT_EQ(c.force_cpu, g_force_cpu_draw) << c.manifest;
    EXPECT_EQ(c.transparent, window.IsTransparent()) << c.manifest;
    EXPECT_EQ(c.has_frame, window.has_frame()) << c.manifest;
    EXPECT_EQ(c.warns,
              log.Contains(
                  "switch force-cpu-draw must be used with switch disable-gpu"))
        << c.manifest;
  }
}

TEST_F(NativeWindowManifestTest, IconWithoutPackageOrResources) {
  // No package and no resource pack in this process: the window has no
  // icon rather than failing.
  std::unique_ptr<base::DictionaryValue> manifest =
      Parse(R"({"icon": "missing.png"})");
  RecordingWindow with_icon(manifest.get());
  EXPECT_TRUE(with_icon.app_icon().IsEmpty());
  // Both follow from the empty shell pointer passed by RecordingWindow, and asking for them must
  // not fail.
  EXPECT_EQ(nullptr, with_icon.shell());
  EXPECT_EQ(nullptr, with_icon.web_contents());
}

}  // namespace
}  // namespace qv
