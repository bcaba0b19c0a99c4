/*
 * Tests the toolbar of a shell window, from the text typed in its address field to its buttons,
 * images and recorded state. The address rule is checked by itself through a static function. The
 * other tests build a resource pack from the source tree, open a shell and reach its toolbar
 * through the Aura window. They then drive it in three ways: directly, through the window's own
 * setters, and as a user would, by clicks, typing and key presses. The shared resource bundle must
 * exist before a shell is made, since the button images come from it.
 */
#include <string>

#include "base/files/file_path.h"
#include "base/files/scoped_temp_dir.h"
#include "base/strings/utf_string_conversions.h"
#include "content/public/browser/navigation_controller.h"
#include "src/browser/native_window_toolbar.h"
#include "src/qv_resources.h"
#include "tests/unit/qv/shell_test_support.h"
#include "ui/base/resource/data_pack_writer.h"
#include "ui/base/resource/resource_bundle.h"
#include "ui/events/event.h"
#include "views/controls/button/image_button.h"
#include "views/controls/textfield/textfield.h"

namespace content {
namespace test {
namespace {

using qv::NativeWindowToolbar;
using views::Button;

TEST(NativeWindowToolbarUrlTest, AddressTextRule) {
  const struct {
    const char* text;
    const char* url;  // "" for an empty or invalid URL.
  } kCases[] = {
      {"", ""},
      {"example.com", "http://example.com/"},
      {"example.com/a?b#c", "http://example.com/a?b#c"},
      {"http://a/b", "http://a/b"},
      {"https://secure.example/", "https://secure.example/"},
      {"file:///tmp/x.html", "file:///tmp/x.html"},
      {"qv:blank", "qv:blank"},
      // A host with a port is not a scheme.
      {"localhost:8080", "http://localhost:8080/"},
      {"example.com:81/x", "http://example.com:81/x"},
      {"127.0.0.1:9000/p", "http://127.0.0.1:9000/p"},
      {"http://", ""},
  };
  for (const auto& test_case : kCases) {
    GURL url = NativeWindowToolbar::GetURLForAddressText(test_case.text);
    EXPECT_EQ(test_case.url, url.is_valid() ? url.spec() : std::string())
        << test_case.text;
  }
}

class NativeWindowToolbarTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The toolbar's images come from a pack of the real resource list.
    ASSERT_TRUE(temp_dir_.CreateUniqueTempDir());
    // The source root is cut from this file's own path: "/r/tests/unit/qv/a.cc" gives "/r/", and
    // the list is then "/r/src/resources/resources.list". The compiler must therefore be given a
    // path that still leads to the tree when the test runs.
    std::string source = __FILE__;
    std::string list = source.substr(0, source.rfind("tests/unit/")) +
                       "src/resources/resources.list";
    std::string pak = temp_dir_.path().Append("qv.pak").value();
    std::string error;
    ASSERT_TRUE(ui::BuildDataPackFromList(list, pak, &error)) << error;
    // The bundle is one per process, so an instance left by earlier code has to go before the test
    // pack can be installed.
    if (ui::ResourceBundle::HasSharedInstance())
      ui::ResourceBundle::CleanupSharedInstance();
    ui::ResourceBundle::InitSharedInstanceWithPakPath(base::FilePath(pak));
  }
  void TearDown() override {
    // The base fixture is torn down first, while the bundle that supplied the button images still
    // exists.
    ShellTest::TearDown();
    ui::ResourceBundle::CleanupSharedInstance();
  }

  static NativeWindowToolbar* ToolbarOf(Shell* shell) {
    return AuraOf(shell)->toolbar();
  }
  // The image belongs to the bundle, so the pointer must not be used after the bundle is cleaned
  // up.
  static const gfx::ImageSkia* Pack(int id) {
    return ui::ResourceBundle::GetSharedInstance().GetImageSkiaNamed(id);
  }

  base::ScopedTempDir temp_dir_;
};

TEST_F(NativeWindowToolbarTest, ButtonsTooltipsAndImages) {
  NativeWindowToolbar* toolbar = ToolbarOf(NewShell());
  ASSERT_TRUE(toolbar);
  const struct {
    int index;
    const char* tooltip;
    // Resource ids, where 0 means that no image is set for that state. The disabled id comes last
    // here to match the order of the button states.
    int normal, hovered, pressed, disabled;
  } kButtons[] = {
      {NativeWindowToolbar::BUTTON_BACK, "Back", 58001, 58003, 58004, 58002},
      {NativeWindowToolbar::BUTTON_FORWARD, "Forward", 58005, 58007, 58008,
       58006},
      {NativeWindowToolbar::BUTTON_REFRESH_OR_STOP, "Reload", 58013, 58015,
       58016, 58014},
      {NativeWindowToolbar::BUTTON_DEVTOOLS, "Devtools", 58017, 58018, 58019,
       0},
      {NativeWindowToolbar::BUTTON_RELOAD_RENDER_PROCESS,
       "Reload render process", 58013, 58015, 58016, 58014},
  };
  for (const auto& expected : kButtons) {
    views::ImageButton* button = toolbar->button(expected.index);
    ASSERT_TRUE(button) << expected.tooltip;
    EXPECT_EQ(base::UTF8ToUTF16(expected.tooltip), button->tooltip_text());
    const int ids[] = {expected.normal, expected.hovered, expected.pressed,
                       expected.disabled};
    // The state number is used as an index into ids, so this relies on the states being exactly
    // normal, hovered, pressed and disabled, in that order.
    for (int state = 0; state < Button::STATE_COUNT; ++state) {
      const gfx::ImageSkia& image =
          button->GetImage(static_cast<Button::ButtonState>(state));
      if (!ids[state]) {
        EXPECT_TRUE(image.isNull()) << expected.tooltip;
        continue;
      }
      ASSERT_TRUE(Pack(ids[state]));
      // Compares the shared storage and not the pixels, so an equal copy of the image would not
      // pass.
      EXPECT_TRUE(image.BackedBySameObjectAs(*Pack(ids[state])))
          << expected.tooltip << " state " << state;
    }
  }
  // Back, Forward, Stop/Reload, the field, Devtools, Reload render process.
  ASSERT_EQ(6, toolbar->child_count());
  // The field takes child position 3, so from there on a button's index is one lower than its
  // child position: button 3 is child 4.
  EXPECT_EQ(toolbar->url_entry(), toolbar->child_at(3));
  EXPECT_EQ(toolbar->button(3), toolbar->child_at(4));
  EXPECT_FALSE(toolbar->button(5));
  EXPECT_FALSE(toolbar->button(-1));
  // Laid out across the strip, the field between the button groups.
  EXPECT_EQ(qv::NativeWindowAura::kToolbarHeight, toolbar->height());
  // Touching edges are allowed, overlapping ones are not.
  EXPECT_LE(toolbar->button(2)->bounds().right(), toolbar->url_entry()->x());
  EXPECT_LE(toolbar->url_entry()->bounds().right(), toolbar->button(3)->x());
  EXPECT_EQ(toolbar->width(), toolbar->button(4)->bounds().right());
}

TEST_F(NativeWindowToolbarTest, ButtonStateLoadingAndAddress) {
  Shell* shell = NewShell();
  NativeWindowToolbar* toolbar = ToolbarOf(shell);
  qv::NativeWindowAura* aura = AuraOf(shell);

  // Goes through the window, whose BUTTON_BACK has to end up at toolbar button 0.
  aura->SetToolbarButtonEnabled(qv::NativeWindow::BUTTON_BACK, false);
  EXPECT_FALSE(toolbar->button(0)->enabled());
  EXPECT_EQ(Button::STATE_DISABLED, toolbar->button(0)->state());
  EXPECT_TRUE(toolbar->button(0)->GetImageToPaint().BackedBySameObjectAs(
      *Pack(IDR_QV_BACK_D)));
  // A disabled button is not pressed by a click.
  EXPECT_FALSE(toolbar->button(0)->Click());
  toolbar->SetButtonEnabled(0, true);
  EXPECT_EQ(Button::STATE_NORMAL, toolbar->button(0)->state());
  // Indexes outside the buttons change nothing.
  toolbar->SetButtonEnabled(5, false);
  toolbar->SetButtonEnabled(-1, false);
  for (int i = 0; i < NativeWindowToolbar::BUTTON_COUNT; ++i)
    EXPECT_TRUE(toolbar->button(i)->enabled()) << i;

  views::ImageButton* middle = toolbar->button(2);
  // Taken before the change, so that the later comparison shows the switch to Stop asked for a
  // repaint. How many repaints it takes is left open.
  int paints = middle->schedule_paint_count();
  aura->SetToolbarIsLoading(true);
  EXPECT_TRUE(toolbar->is_loading());
  EXPECT_EQ(u"Stop", middle->tooltip_text());
  EXPECT_TRUE(middle->GetImage(Button::STATE_NORMAL)
                  .BackedBySameObjectAs(*Pack(IDR_QV_STOP)));
  EXPECT_TRUE(middle->GetImage(Button::STATE_DISABLED)
                  .BackedBySameObjectAs(*Pack(IDR_QV_STOP_D)));
  EXPECT_GT(middle->schedule_paint_count(), paints);
  aura->SetToolbarIsLoading(false);
  EXPECT_EQ(u"Reload", middle->tooltip_text());
  EXPECT_TRUE(middle->GetImage(Button::STATE_HOVERED)
                  .BackedBySameObjectAs(*Pack(IDR_QV_RELOAD_H)));

  aura->SetToolbarUrlEntry("http://h\xC3\xA9/");
  // The address arrives as UTF-8: the two bytes C3 A9 become the single character U+00E9.
  EXPECT_EQ(u"http://h\u00e9/", toolbar->url_entry()->text());
}

TEST_F(NativeWindowToolbarTest, StateIsRecordedOnChange) {
  struct Recorder : ui::Desktop::EventObserver {
    void OnDesktopEvent(const std::string& event,
                        const base::DictionaryValue& fields) override {
      if (event == NativeWindowToolbar::kStateEvent)
        states.push_back(fields.DeepCopy());
    }
    std::vector<std::unique_ptr<base::DictionaryValue>> states;
  } recorder;
  // Registered before the shell is made, so that the states recorded during its creation are seen
  // too.
  ui::Desktop::Get()->AddEventObserver(&recorder);
  Shell* shell = NewShell();
  ASSERT_FALSE(recorder.states.empty());
  int window = DesktopWindowOf(shell)->id();
  // Drops the states from creation, so the count below covers just the three calls that follow.
  recorder.states.clear();

  NativeWindowToolbar* toolbar = ToolbarOf(shell);
  toolbar->SetIsLoading(true);
  toolbar->SetIsLoading(true);  // No change: not recorded again.
  toolbar->SetButtonEnabled(1, false);
  // Three calls give two records: loading turned on and the forward button disabled.
  ASSERT_EQ(2u, recorder.states.size());
  const base::DictionaryValue& last = *recorder.states.back();
  // The starting values differ from the expected ones, so a read that left them untouched could
  // not pass.
  int id = 0;
  bool enabled = true;
  std::string text;
  EXPECT_TRUE(last.GetInteger("window", &id));
  EXPECT_EQ(window, id);
  EXPECT_TRUE(last.GetBoolean("forward", &enabled));
  EXPECT_FALSE(enabled);
  EXPECT_TRUE(last.GetString("mode", &text));
  EXPECT_EQ("stop", text);
  EXPECT_TRUE(last.GetString("tooltip", &text));
  EXPECT_EQ("Stop", text);

  // The user's typing is recorded too; Backspace edits the field.
  ASSERT_TRUE(WidgetOf(shell)->OnDesktopTypeText(
      NativeWindowToolbar::kAddressFieldName, "abc"));
  EXPECT_TRUE(toolbar->url_entry()->HasFocus());
  // The key is sent to the desktop window and not to the field, so it arrives there through focus.
  EXPECT_TRUE(DesktopWindowOf(shell)->UserKeyPress(ui::VKEY_BACK, 0));
  EXPECT_EQ(u"ab", toolbar->url_entry()->text());
  EXPECT_TRUE(recorder.states.back()->GetString("url", &text));
  EXPECT_EQ("ab", text);
  // The recorder lives on the stack and must be unregistered before it goes away.
  ui::Desktop::Get()->RemoveEventObserver(&recorder);
}

TEST_F(NativeWindowToolbarTest, PressesAndReturn) {
  Shell* shell = NewShell();
  views::Widget* widget = WidgetOf(shell);
  {
    LogCapture log;
    // The button is found by the same text as its tooltip, and an unknown name gives false.
    EXPECT_TRUE(widget->OnDesktopClickButton("Devtools"));
    EXPECT_TRUE(log.Contains("remote-debugging handler, which is not running"));
  }
  EXPECT_FALSE(widget->OnDesktopClickButton("No such button"));
  // Return in an empty field loads nothing and logs nothing.
  {
    // Each block has its own capture, so a message logged in one cannot satisfy or spoil a check
    // in another.
    LogCapture log;
    ASSERT_TRUE(
        widget->OnDesktopTypeText(NativeWindowToolbar::kAddressFieldName, ""));
    // The key counts as handled even though there is nothing to load.
    EXPECT_TRUE(DesktopWindowOf(shell)->UserKeyPress(ui::VKEY_RETURN, 0));
    EXPECT_FALSE(shell->web_contents()->GetController().GetPendingEntry());
    EXPECT_FALSE(log.Contains("Unable to load URL"));
  }
  // A text that makes no valid URL reaches LoadURL, which refuses it.
  {
    LogCapture log;
    ASSERT_TRUE(widget->OnDesktopTypeText(
        NativeWindowToolbar::kAddressFieldName, "http://"));
    EXPECT_TRUE(DesktopWindowOf(shell)->UserKeyPress(ui::VKEY_RETURN, 0));
    EXPECT_TRUE(log.Contains("Unable to load URL"));
  }
}

}  // namespace
}  // namespace test
}  // namespace content
