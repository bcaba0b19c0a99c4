// Tray, Clipboard and the "Shell" static calls, as pages reach them through
// their dispatcher host.

#include <memory>
#include <string>
#include <vector>

#include "src/api/clipboard/clipboard.h"
#include "src/api/tray/tray.h"
#include "tests/unit/qv_api/api_test_support.h"
#include "tests/unit/ui/desktop_test_util.h"
#include "ui/clipboard/clipboard.h"
#include "views/status_icons/status_tray.h"

namespace qvapi {
namespace test {
namespace {

using content::Shell;
using content::test::LogCapture;

class TrayClipboardShellTest : public ApiTest {
 protected:
  void SetUp() override {
    shell_ = NewWindow();
    log_ = std::make_unique<ui::EventLog>(ui::Desktop::Get());
  }
  void TearDown() override { log_.reset(); }

  int Allocate(const std::string& type, const std::string& option_json) {
    const int id = ObjectRegistry::Get()->AllocateId();
    std::unique_ptr<base::Value> option = base::JSONReader::Read(option_json);
    base::DictionaryValue* dictionary = nullptr;
    EXPECT_TRUE(option && option->GetAsDictionary(&dictionary));
    Deliver(shell_, QvViewHostMsg_AllocateObject(RoutingOf(shell_), id, type,
                                                 *dictionary));
    return id;
  }
  void Call(int id,
            const std::string& type,
            const std::string& method,
            const std::string& arguments_json = "[]") {
    Deliver(shell_,
            QvViewHostMsg_CallObjectMethod(RoutingOf(shell_), id, type, method,
                                           *ParseList(arguments_json)));
  }
  void CallShell(const std::string& method, const std::string& arguments) {
    Deliver(shell_,
            QvViewHostMsg_CallStaticMethod(RoutingOf(shell_), "Shell", method,
                                           *ParseList(arguments)));
  }
  std::string GetClipboard(int id, const std::string& arguments = "[]") {
    base::ListValue unused;
    Deliver(shell_, QvViewHostMsg_CallObjectMethodSync(
                        RoutingOf(shell_), id, "Clipboard", "Get",
                        *ParseList(arguments), &unused));
    return LastListReply<QvViewHostMsg_CallObjectMethodSync>();
  }
  // The object events the host sent, as "id name args".
  std::vector<std::string> SentEvents() {
    std::vector<std::string> texts;
    for (const auto& message : host_sent_) {
      QvViewMsg_Object_On_Event::Param param;
      if (message->type() != QvViewMsg_Object_On_Event::ID ||
          !QvViewMsg_Object_On_Event::Read(message.get(), &param)) {
        continue;
      }
      std::string args;
      base::JSONWriter::Write(std::get<2>(param), &args);
      texts.push_back(std::to_string(std::get<0>(param)) + " " +
                      std::get<1>(param) + " " + args);
    }
    return texts;
  }
  // The fields of the desktop's events named |name|, as JSON.
  std::vector<std::string> Recorded(const std::string& name) {
    std::vector<std::string> out;
    for (size_t i = 0; i < log_->names.size(); ++i) {
      if (log_->names[i] == name)
        out.push_back(ui::DesktopValueToJson(*log_->all[i]));
    }
    return out;
  }

  Shell* shell_ = nullptr;
  std::unique_ptr<ui::EventLog> log_;
};

TEST_F(TrayClipboardShellTest, TrayAppliesItsOptionsAndReportsClicks) {
  const int window = BindWindow(shell_);
  LogCapture logs;
  const int id = Allocate(
      "Tray",
      R"({"title": "t", "iconsAreTemplates": false, "icon": "/no/such.png",
          "alticon": "/no/alt.png", "tooltip": "tip", "menu": )" +
          std::to_string(window) + "}");
  Tray* tray = HostOf(shell_)->GetTypedApiObject<Tray>(id);
  ASSERT_TRUE(tray && tray->status_icon());
  const int icon = tray->status_icon()->icon_id();
  // No image (the file is missing), the tool tip; a Window is no Menu.
  EXPECT_EQ(std::vector<std::string>{"{\"icon\":" + std::to_string(icon) +
                                     ",\"tooltip\":\"\"}"},
            Recorded("tray.add"));
  EXPECT_EQ(
      std::vector<std::string>{"{\"has_image\":false,\"icon\":" +
                               std::to_string(icon) + ",\"tooltip\":\"tip\"}"},
      Recorded("tray.update"));
  EXPECT_TRUE(Recorded("tray.menu").empty());
  EXPECT_TRUE(logs.Contains("is a Window, not a Menu"));
  EXPECT_EQ(nullptr, tray->status_icon()->context_menu());

  // Unreadable arguments do nothing.
  Call(id, "Tray", "SetTooltip", "[5]");
  Call(id, "Tray", "SetMenu", "[\"x\"]");
  EXPECT_EQ(1u, Recorded("tray.update").size());

  ui::Desktop::Get()->SetCursorPosition(gfx::Point(10, 20));
  ui::Desktop::Get()->ClickTrayIcon(icon, false);
  // A right click is the context menu's, not a "click".
  ui::Desktop::Get()->ClickTrayIcon(icon, true);
  EXPECT_EQ(std::vector<std::string>{std::to_string(id) +
                                     " click [{\"x\":10,\"y\":20}]"},
            SentEvents());

  Call(id, "Tray", "Remove");
  EXPECT_EQ(nullptr, tray->status_icon());
  Call(id, "Tray", "Remove");
  Call(id, "Tray", "SetTooltip", "[\"late\"]");
  EXPECT_EQ(1u, Recorded("tray.remove").size());
  EXPECT_EQ(1u, Recorded("tray.update").size());
  EXPECT_EQ(0u, Tray::GetStatusTray()->status_icon_count());
}

TEST_F(TrayClipboardShellTest, TrayGoesWithItsObjectOrHost) {
  const int first = Allocate("Tray", R"({"title": "a"})");
  Allocate("Tray", R"({"title": "b"})");
  EXPECT_EQ(2u, ui::Desktop::Get()->tray_icon_ids().size());
  Deliver(shell_, QvViewHostMsg_DeallocateObject(RoutingOf(shell_), first));
  EXPECT_EQ(1u, ui::Desktop::Get()->tray_icon_ids().size());
  Shell::CloseAll();
  EXPECT_TRUE(ui::Desktop::Get()->tray_icon_ids().empty());
  EXPECT_EQ(0u, Tray::GetStatusTray()->status_icon_count());
}

// The icon shows the page's Menu; a Menu that goes first leaves the icon
// without a context menu, never with a dead one.
TEST_F(TrayClipboardShellTest, TrayMenuIsDroppedWhenTheMenuGoes) {
  const int menu = Allocate("Menu", "{}");
  const int tray_id = Allocate("Tray", R"({"title": "t"})");
  Tray* tray = HostOf(shell_)->GetTypedApiObject<Tray>(tray_id);
  ASSERT_TRUE(tray && tray->status_icon());
  Call(tray_id, "Tray", "SetMenu", "[" + std::to_string(menu) + "]");
  ASSERT_NE(nullptr, tray->status_icon()->context_menu());
  Deliver(shell_, QvViewHostMsg_DeallocateObject(RoutingOf(shell_), menu));
  EXPECT_EQ(nullptr, tray->status_icon()->context_menu());
  // A right click now finds nothing to show.
  ui::Desktop::Get()->ClickTrayIcon(tray->status_icon()->icon_id(), true);
  // And a tray that goes first leaves the menu alone.
  const int second = Allocate("Menu", "{}");
  Call(tray_id, "Tray", "SetMenu", "[" + std::to_string(second) + "]");
  Deliver(shell_, QvViewHostMsg_DeallocateObject(RoutingOf(shell_), tray_id));
  Deliver(shell_, QvViewHostMsg_DeallocateObject(RoutingOf(shell_), second));
}

TEST_F(TrayClipboardShellTest, ClipboardSetGetClear) {
  const int id = Allocate("Clipboard", "{}");
  ASSERT_TRUE(HostOf(shell_)->GetTypedApiObject<Clipboard>(id));
  EXPECT_EQ("[\"\"]", GetClipboard(id));

  Call(id, "Clipboard", "Set", "[\"caf\\u00e9\", \"text\"]");
  EXPECT_EQ("[\"caf\u00e9\"]", GetClipboard(id));
  EXPECT_EQ(u"caf\u00e9", [] {
    base::string16 text;
    ui::Clipboard::GetForCurrentThread()->ReadText(
        ui::CLIPBOARD_TYPE_COPY_PASTE, &text);
    return text;
  }());

  // Something that is not text keeps the clipboard as it was.
  LogCapture logs;
  Call(id, "Clipboard", "Set", "[5, \"text\"]");
  Call(id, "Clipboard", "Set", "[]");
  EXPECT_TRUE(logs.Contains("Clipboard.Set needs a string"));
  EXPECT_EQ("[\"caf\u00e9\"]", GetClipboard(id));
  EXPECT_EQ(1u, Recorded("clipboard.write").size());

  // Another program's text reads back too.
  ui::Desktop::Get()->WriteClipboardText("outside");
  EXPECT_EQ("[\"outside\"]", GetClipboard(id));

  Call(id, "Clipboard", "Clear");
  EXPECT_EQ("[\"\"]", GetClipboard(id));
  EXPECT_EQ(1u, Recorded("clipboard.clear").size());
}

TEST_F(TrayClipboardShellTest, ShellRequestsGoToThePlatform) {
  LogCapture logs;
  CallShell("OpenExternal", "[\"mailto:a@b\"]");
  CallShell("OpenItem", "[\"/x/y\"]");
  CallShell("ShowItemInFolder", "[\"/x/dir/f\"]");
  // Refused: not a URL, not a string, no argument, an unknown name.
  CallShell("OpenExternal", "[\"no url\"]");
  CallShell("OpenItem", "[5]");
  CallShell("ShowItemInFolder", "[]");
  CallShell("Launch", "[\"/bin/sh\"]");

  std::vector<std::string> requests;
  for (const auto& request : ui::Desktop::Get()->shell_requests())
    requests.push_back(request.kind + " " + request.target);
  EXPECT_EQ(
      (std::vector<std::string>{"open_external mailto:a@b", "open_item /x/y",
                                "show_item_in_folder /x/dir/f"}),
      requests);
  EXPECT_TRUE(logs.Contains("Shell.OpenExternal: not a URL: no url"));
  EXPECT_TRUE(logs.Contains("Shell.OpenItem needs a string"));
  EXPECT_TRUE(logs.Contains("Unknown Shell method Launch"));
}

}  // namespace
}  // namespace test
}  // namespace qvapi
