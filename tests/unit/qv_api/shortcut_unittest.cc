#include "src/api/shortcut/shortcut.h"

#include <string>
#include <vector>

#include "src/api/shortcut/global_shortcut_listener_win.h"
#include "tests/unit/qv_api/api_test_support.h"

namespace qvapi {
namespace test {
namespace {

using content::Shell;
using content::test::LogCapture;

TEST(ShortcutParseTest, KeyTexts) {
  const int kCtrl = ui::EF_CONTROL_DOWN;
  const int kAlt = ui::EF_ALT_DOWN;
  const int kShift = ui::EF_SHIFT_DOWN;
  const struct {
    const char* text;
    int key_code;  // 0: no key.
    int modifiers;
  } cases[] = {
      {"Ctrl+Shift+A", 'A', kCtrl | kShift},
      {"ctrl + shift + a", 'A', kCtrl | kShift},
      {"shift+ctrl+alt+z", 'Z', kCtrl | kShift | kAlt},
      {"alt+7", '7', kAlt},
      {"q", 'Q', 0},
      // Unknown words do not count; the key still stands.
      {"ctrl+cmd+a", 'A', kCtrl},
      {"a+ctrl+shift", 'A', kCtrl | kShift},
      {"comma", 188, 0},
      {"ctrl+period", 190, kCtrl},
      {"Up", 38, 0},
      {"down", 40, 0},
      {"left", 37, 0},
      {"right", 39, 0},
      {"insert", 45, 0},
      {"delete", 46, 0},
      {"home", 36, 0},
      {"end", 35, 0},
      {"PageUp", 33, 0},
      {"pagedown", 34, 0},
      {"alt+tab", 9, kAlt},
      {"f1", 112, 0},
      {"shift+F12", 123, kShift},
      {"f24", 135, 0},
      {"medianexttrack", 176, 0},
      {"mediaplaypause", 179, 0},
      {"mediaprevtrack", 177, 0},
      {"mediastop", 178, 0},
      // No key at all, two keys, or a character that is no letter or digit.
      {"", 0, 0},
      {"ctrl+shift", 0, 0},
      {"ctrl+a+b", 0, 0},
      {"f1+f2", 0, 0},
      {"ctrl+=", 0, 0},
      {"ctrl+a+=", 0, 0},
      // One non-ASCII character is a key too (one that has no code).
      {"ctrl+\xc3\xa9+a", 0, 0},
      {"\xe2\x82\xac", 0, 0},
      {"ctrl+", 0, 0},
      // Names outside f1-f24 are unknown words.
      {"f25", 0, 0},
      {"f0", 0, 0},
      {"ctrl+f25+b", 'B', kCtrl},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ui::Accelerator accelerator = Shortcut::ParseKey(c.text);
    EXPECT_EQ(c.key_code, static_cast<int>(accelerator.key_code()));
    if (c.key_code)
      EXPECT_EQ(c.modifiers, accelerator.modifiers());
  }
}

struct RecordingObserver : GlobalShortcutListener::Observer {
  void OnKeyPressed(const ui::Accelerator& accelerator) override {
    pressed.push_back(accelerator);
  }
  std::vector<ui::Accelerator> pressed;
};

// Another program holding a hot key.
struct OtherProgram : ui::Desktop::HotKeyClient {
  void OnHotKey(int, int, int) override {}
};

class GlobalShortcutListenerTest : public ApiTest {};

TEST_F(GlobalShortcutListenerTest, RegistrationAndPresses) {
  GlobalShortcutListenerWin listener;
  RecordingObserver first, second;
  const ui::Accelerator ctrl_a(ui::VKEY_A, ui::EF_CONTROL_DOWN);
  const ui::Accelerator alt_shift_f5(static_cast<ui::KeyboardCode>(0x74),
                                     ui::EF_ALT_DOWN | ui::EF_SHIFT_DOWN);
  ui::Desktop* desktop = ui::Desktop::Get();

  EXPECT_FALSE(listener.is_listening());
  ASSERT_TRUE(listener.RegisterAccelerator(ctrl_a, &first));
  EXPECT_TRUE(listener.is_listening());
  // The same keys cannot be registered again, by anyone.
  EXPECT_FALSE(listener.RegisterAccelerator(ctrl_a, &second));
  ASSERT_TRUE(listener.RegisterAccelerator(alt_shift_f5, &second));
  const int first_id = listener.HotKeyId(ctrl_a);
  EXPECT_EQ(first_id + 1, listener.HotKeyId(alt_shift_f5));

  // The desktop's hot-key messages come back as the accelerators.
  EXPECT_TRUE(desktop->PressHotKey(ui::Desktop::kModControl, 'A'));
  EXPECT_TRUE(desktop->PressHotKey(
      ui::Desktop::kModAlt | ui::Desktop::kModShift, 0x74));
  ASSERT_EQ(1u, first.pressed.size());
  EXPECT_EQ(ctrl_a, first.pressed[0]);
  ASSERT_EQ(1u, second.pressed.size());
  EXPECT_EQ(alt_shift_f5, second.pressed[0]);

  // Only the owner's unregistration counts.
  listener.UnregisterAccelerator(ctrl_a, &second);
  EXPECT_TRUE(listener.IsRegistered(ctrl_a));
  listener.UnregisterAccelerator(ctrl_a, &first);
  EXPECT_FALSE(listener.IsRegistered(ctrl_a));
  EXPECT_FALSE(desktop->PressHotKey(ui::Desktop::kModControl, 'A'));
  EXPECT_TRUE(listener.is_listening());
  listener.UnregisterAccelerator(alt_shift_f5, &second);
  EXPECT_FALSE(listener.is_listening());
  EXPECT_TRUE(listener.IsEmpty());

  // Hot-key ids are not reused.
  ASSERT_TRUE(listener.RegisterAccelerator(ctrl_a, &first));
  EXPECT_EQ(first_id + 2, listener.HotKeyId(ctrl_a));
  listener.UnregisterAccelerator(ctrl_a, &first);
}

TEST_F(GlobalShortcutListenerTest, KeysHeldByAnotherProgramAreRefused) {
  GlobalShortcutListenerWin listener;
  OtherProgram other;
  RecordingObserver observer;
  ui::Desktop* desktop = ui::Desktop::Get();
  ASSERT_TRUE(
      desktop->RegisterHotKey(&other, 1, ui::Desktop::kModControl, 'B'));
  EXPECT_FALSE(listener.RegisterAccelerator(
      ui::Accelerator(static_cast<ui::KeyboardCode>('B'), ui::EF_CONTROL_DOWN),
      &observer));
  EXPECT_TRUE(listener.IsEmpty());
  EXPECT_FALSE(listener.is_listening());
  desktop->UnregisterHotKey(&other, 1);
}

class ShortcutTest : public ApiTest {
 protected:
  void SetUp() override { shell_ = NewWindow(); }

  // A Shortcut object made by |shell|'s page with the option key |key|.
  int NewShortcut(const std::string& key, Shell* shell = nullptr) {
    shell = shell ? shell : shell_;
    const int id = ObjectRegistry::Get()->AllocateId();
    base::DictionaryValue option;
    option.SetString("key", key);
    Deliver(shell, QvViewHostMsg_AllocateObject(RoutingOf(shell), id,
                                                "Shortcut", option));
    return id;
  }

  std::string CallApp(const std::string& method, int id) {
    base::ListValue arguments, unused;
    arguments.AppendInteger(id);
    Deliver(shell_, QvViewHostMsg_CallStaticMethodSync(
                        RoutingOf(shell_), "App", method, arguments, &unused));
    return LastListReply<QvViewHostMsg_CallStaticMethodSync>();
  }

  Shell* shell_ = nullptr;
};

using Texts = std::vector<std::string>;

TEST_F(ShortcutTest, RegisteredShortcutHearsItsKeys) {
  const int id = NewShortcut("Ctrl+Shift+K");
  EXPECT_EQ(Texts(), TakeEventsOf(id));
  EXPECT_EQ("[true]", CallApp("RegisterGlobalHotKey", id));
  ui::Desktop* desktop = ui::Desktop::Get();
  EXPECT_FALSE(desktop->PressHotKey(ui::Desktop::kModControl, 'K'));
  EXPECT_TRUE(desktop->PressHotKey(
      ui::Desktop::kModControl | ui::Desktop::kModShift, 'K'));
  EXPECT_EQ(Texts{"active"}, TakeEventsOf(id));

  // The same keys again, from another Shortcut, fail; that Shortcut cannot
  // take the first one's registration away either.
  const int twin = NewShortcut("ctrl + shift + k");
  EXPECT_EQ("[false]", CallApp("RegisterGlobalHotKey", twin));
  EXPECT_EQ(Texts{"failed [\"Register global desktop keyboard shortcut "
                  "failed.\"]"},
            TakeEventsOf(twin));
  EXPECT_EQ("[]", CallApp("UnregisterGlobalHotKey", twin));
  EXPECT_TRUE(desktop->PressHotKey(
      ui::Desktop::kModControl | ui::Desktop::kModShift, 'K'));
  EXPECT_EQ(Texts{"active"}, TakeEventsOf(id));

  // Registering twice fails as well.
  EXPECT_EQ("[false]", CallApp("RegisterGlobalHotKey", id));
  TakeEventsOf(id);
  EXPECT_EQ("[]", CallApp("UnregisterGlobalHotKey", id));
  EXPECT_FALSE(desktop->PressHotKey(
      ui::Desktop::kModControl | ui::Desktop::kModShift, 'K'));
  EXPECT_EQ(Texts(), TakeEventsOf(id));
  EXPECT_TRUE(GlobalShortcutListener::GetInstance()->IsEmpty());
}

TEST_F(ShortcutTest, UnparsableKeysFail) {
  const int id = NewShortcut("Ctrl+A+B");
  EXPECT_EQ(Texts{"failed [\"Can not parse shortcut: Ctrl+A+B.\"]"},
            TakeEventsOf(id));
  EXPECT_EQ("[false]", CallApp("RegisterGlobalHotKey", id));
  EXPECT_EQ(Texts{"failed [\"Register global desktop keyboard shortcut "
                  "failed.\"]"},
            TakeEventsOf(id));
  EXPECT_TRUE(GlobalShortcutListener::GetInstance()->IsEmpty());
}

TEST_F(ShortcutTest, IdsThatNameNoShortcutOfThePage) {
  LogCapture log;
  const int window = BindWindow(shell_);
  EXPECT_EQ("[false]", CallApp("RegisterGlobalHotKey", window));
  EXPECT_EQ("[false]", CallApp("RegisterGlobalHotKey", 12345));
  // Another renderer's Shortcut is not this page's to register.
  Shell* other = NewWindow();
  const int foreign = NewShortcut("alt+x", other);
  EXPECT_EQ("[false]", CallApp("RegisterGlobalHotKey", foreign));
  EXPECT_EQ("[]", CallApp("UnregisterGlobalHotKey", window));
  EXPECT_TRUE(GlobalShortcutListener::GetInstance()->IsEmpty());
  EXPECT_TRUE(log.Contains("not a Shortcut"));
}

TEST_F(ShortcutTest, AGoneShortcutGivesUpItsKeys) {
  const int id = NewShortcut("alt+f4");
  ASSERT_EQ("[true]", CallApp("RegisterGlobalHotKey", id));
  Deliver(shell_, QvViewHostMsg_DeallocateObject(RoutingOf(shell_), id));
  EXPECT_FALSE(ui::Desktop::Get()->PressHotKey(ui::Desktop::kModAlt, 0x73));
  EXPECT_TRUE(GlobalShortcutListener::GetInstance()->IsEmpty());
  // A new page's Shortcut can have them.
  const int again = NewShortcut("Alt+F4");
  EXPECT_EQ("[true]", CallApp("RegisterGlobalHotKey", again));
  delete shell_;
  shell_ = nullptr;
  EXPECT_TRUE(GlobalShortcutListener::GetInstance()->IsEmpty());
}

}  // namespace
}  // namespace test
}  // namespace qvapi
