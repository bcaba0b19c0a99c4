#include "src/api/menu/menu.h"

#include <string>

#include "base/bind.h"
#include "base/message_loop/message_loop.h"
#include "src/api/menu/menu_item.h"
#include "src/browser/native_window_aura.h"
#include "src/common/qv_messages.h"
#include "tests/unit/qv_api/api_test_support.h"
#include "ui/desktop/desktop_window.h"
#include "ui/menus/simple_menu_model.h"
#include "win/window_services.h"

namespace qvapi {
namespace test {
namespace {

using content::Shell;

void ChoosePopupItem(int command) {
  ui::Desktop::Get()->ChoosePopupMenuItem(command, "");
}

void DismissPopup() {
  ui::Desktop::Get()->DismissPopupMenu();
}

void DeallocateFrom(DispatcherHost* host, int routing, int id) {
  host->OnMessageReceived(QvViewHostMsg_DeallocateObject(routing, id));
}

class MenuTest : public ApiTest {
 public:
  void SetUp() override {
    // Frameless at (100, 100) without toolbar: page points are offset by
    // the window's origin on the screen.
    shell_ = NewWindow(
        R"({"frame": false, "toolbar": false, "x": 100, "y": 100,
            "width": 400, "height": 300})");
    window_id_ = BindWindow(shell_);
  }

  int Allocate(const std::string& type, const std::string& option_json) {
    const int id = ObjectRegistry::Get()->AllocateId();
    std::unique_ptr<base::Value> option = base::JSONReader::Read(option_json);
    base::DictionaryValue* dict = nullptr;
    EXPECT_TRUE(option && option->GetAsDictionary(&dict)) << option_json;
    Deliver(shell_,
            QvViewHostMsg_AllocateObject(RoutingOf(shell_), id, type, *dict));
    return id;
  }
  int NewMenu(const std::string& type = "contextmenu") {
    return Allocate("Menu", "{\"type\": \"" + type + "\"}");
  }
  int NewItem(const std::string& option_json) {
    return Allocate("MenuItem", option_json);
  }
  void Call(int id,
            const std::string& type,
            const std::string& method,
            const std::string& arguments_json) {
    Deliver(shell_,
            QvViewHostMsg_CallObjectMethod(RoutingOf(shell_), id, type, method,
                                           *ParseList(arguments_json)));
  }
  void Append(int menu, int item) {
    Call(menu, "Menu", "Append", "[" + std::to_string(item) + "]");
  }
  Menu* MenuOf(int id) {
    return dynamic_cast<Menu*>(ObjectRegistry::Get()->Lookup(id));
  }
  MenuItem* ItemOf(int id) {
    return dynamic_cast<MenuItem*>(ObjectRegistry::Get()->Lookup(id));
  }
  // The command ids of |menu|'s entries (0 for separators).
  std::vector<int> Entries(int menu) {
    std::vector<int> ids;
    ui::SimpleMenuModel* model = MenuOf(menu)->model();
    for (int i = 0; i < model->GetItemCount(); ++i) {
      ids.push_back(model->GetTypeAt(i) == ui::MenuModel::TYPE_SEPARATOR
                        ? 0
                        : model->GetCommandIdAt(i));
    }
    return ids;
  }
  // The object ids that got "click" since the last call.
  std::vector<int> TakeClicks() {
    std::vector<int> ids;
    for (const auto& message : host_sent_) {
      QvViewMsg_Object_On_Event::Param event;
      if (message->type() == QvViewMsg_Object_On_Event::ID &&
          QvViewMsg_Object_On_Event::Read(message.get(), &event) &&
          std::get<1>(event) == "click") {
        ids.push_back(std::get<0>(event));
      }
    }
    host_sent_.clear();
    return ids;
  }
  void Post(base::Closure task) {
    base::MessageLoop::current()->PostTask(FROM_HERE, task);
  }
  // The window's menu bar as its HMENU, null for none.
  HMENU BarMenu() {
    return reinterpret_cast<HMENU>(
        static_cast<intptr_t>(DesktopWindowOf(shell_)->menu_handle()));
  }
  bool PressKey(int key, int flags) {
    return DesktopWindowOf(shell_)->UserKeyPress(key, flags);
  }

  Shell* shell_ = nullptr;
  int window_id_ = 0;
};

TEST_F(MenuTest, EntriesFollowAppendInsertAndRemove) {
  const int menu = NewMenu();
  const int a = NewItem(R"({"label": "a"})");
  const int b = NewItem(R"({"type": "checkbox", "label": "b"})");
  const int sep = NewItem(R"({"type": "separator"})");
  const int sub_menu = NewMenu();
  const int sub = NewItem(
      "{\"label\": \"sub\", \"submenu\": " + std::to_string(sub_menu) + "}");
  Append(menu, a);
  Append(menu, sep);
  Call(menu, "Menu", "Insert", "[" + std::to_string(b) + ", 0]");
  Append(menu, sub);
  EXPECT_EQ((std::vector<int>{b, a, 0, sub}), Entries(menu));
  ui::SimpleMenuModel* model = MenuOf(menu)->model();
  EXPECT_EQ(ui::MenuModel::TYPE_CHECK, model->GetTypeAt(0));
  EXPECT_EQ(ui::MenuModel::TYPE_SUBMENU, model->GetTypeAt(3));
  EXPECT_EQ(MenuOf(sub_menu)->model(), model->GetSubmenuModelAt(3));
  // Inserted items are not listed (their keys are not registered).
  EXPECT_EQ((std::vector<MenuItem*>{ItemOf(a), ItemOf(sep), ItemOf(sub)}),
            MenuOf(menu)->items());

  // Indexes out of range, or naming another item's entry, change nothing.
  const std::string bad[][2] = {
      {"Insert", "[" + std::to_string(a) + ", 5]"},
      {"Insert", "[" + std::to_string(a) + ", -1]"},
      {"Remove", "[" + std::to_string(a) + ", 4]"},
      {"Remove", "[" + std::to_string(a) + ", -1]"},
      {"Remove", "[" + std::to_string(a) + ", 0]"},
      {"Append", "[" + std::to_string(window_id_) + "]"},
      {"Append", "[\"x\"]"},
  };
  for (const auto& call : bad) {
    Call(menu, "Menu", call[0], call[1]);
    EXPECT_EQ((std::vector<int>{b, a, 0, sub}), Entries(menu)) << call[1];
  }

  Call(menu, "Menu", "Remove", "[" + std::to_string(a) + ", 1]");
  EXPECT_EQ((std::vector<int>{b, 0, sub}), Entries(menu));
  EXPECT_EQ(nullptr, ItemOf(a)->menu());
  EXPECT_EQ((std::vector<MenuItem*>{ItemOf(sep), ItemOf(sub)}),
            MenuOf(menu)->items());
}

TEST_F(MenuTest, DelegateAnswersFromTheItems) {
  const int menu = NewMenu();
  const int item = NewItem(
      R"({"type": "checkbox", "label": "x", "checked": true,
          "enabled": false})");
  Append(menu, item);
  ui::SimpleMenuModel* model = MenuOf(menu)->model();
  EXPECT_TRUE(model->IsItemCheckedAt(0));
  EXPECT_FALSE(model->IsEnabledAt(0));
  EXPECT_FALSE(model->IsItemDynamicAt(0));

  Call(item, "MenuItem", "SetEnabled", "[]");  // Default true.
  Call(item, "MenuItem", "SetChecked", "[]");  // Default false.
  Call(item, "MenuItem", "SetLabel", R"(["y"])");
  EXPECT_TRUE(model->IsEnabledAt(0));
  EXPECT_FALSE(model->IsItemCheckedAt(0));
  EXPECT_TRUE(model->IsItemDynamicAt(0));
  EXPECT_EQ(u"y", model->GetLabelAt(0));

  // An entry whose item is gone is disabled and does nothing.
  Deliver(shell_, QvViewHostMsg_DeallocateObject(RoutingOf(shell_), item));
  EXPECT_FALSE(model->IsEnabledAt(0));
  EXPECT_FALSE(model->IsItemCheckedAt(0));
  model->ActivatedAt(0);
  EXPECT_TRUE(TakeClicks().empty());
}

TEST_F(MenuTest, PopupRunsUntilTheUserPicksAnItem) {
  const int menu = NewMenu();
  const int check = NewItem(R"({"type": "checkbox", "label": "c"})");
  const int sub_menu = NewMenu();
  const int deep = NewItem(R"({"label": "deep"})");
  Append(sub_menu, deep);
  Append(menu, check);
  Append(menu, NewItem("{\"label\": \"s\", \"submenu\": " +
                       std::to_string(sub_menu) + "}"));
  TakeEvents();

  Post(base::Bind(&ChoosePopupItem, check));
  Call(menu, "Menu", "Popup", "[10, 20]");
  EXPECT_EQ(std::vector<int>{check}, TakeClicks());
  EXPECT_TRUE(ItemOf(check)->is_checked());
  EXPECT_EQ(0, ui::Desktop::Get()->popup_menu_handle());

  Post(base::Bind(&ChoosePopupItem, deep));
  Call(menu, "Menu", "Popup", "[0, 0]");
  EXPECT_EQ(std::vector<int>{deep}, TakeClicks());

  Post(base::Bind(&DismissPopup));
  Call(menu, "Menu", "Popup", "[0, 0]");
  EXPECT_TRUE(TakeClicks().empty());
  EXPECT_TRUE(ItemOf(check)->is_checked());
}

TEST_F(MenuTest, PopupOpensAtThePagePointOnTheScreen) {
  const int menu = NewMenu();
  Append(menu, NewItem(R"({"label": "a"})"));
  struct Watcher : ui::Desktop::EventObserver {
    void OnDesktopEvent(const std::string& event,
                        const base::DictionaryValue& fields) override {
      if (event != "menu.popup")
        return;
      fields.GetInteger("x", &x);
      fields.GetInteger("y", &y);
      fields.GetInteger("window", &window);
    }
    int x = -1, y = -1, window = -1;
  } watcher;
  ui::Desktop::Get()->AddEventObserver(&watcher);
  Post(base::Bind(&DismissPopup));
  Call(menu, "Menu", "Popup", "[10, 20]");
  ui::Desktop::Get()->RemoveEventObserver(&watcher);
  EXPECT_EQ(110, watcher.x);
  EXPECT_EQ(120, watcher.y);
  EXPECT_EQ(DesktopWindowOf(shell_)->id(), watcher.window);
}

TEST_F(MenuTest, MenuDeletedWhilePoppedUpEndsThePopup) {
  const int menu = NewMenu();
  const int item = NewItem(R"({"label": "a"})");
  Append(menu, item);
  Post(base::Bind(&DeallocateFrom, HostOf(shell_), RoutingOf(shell_), menu));
  Call(menu, "Menu", "Popup", "[0, 0]");
  EXPECT_EQ(nullptr, MenuOf(menu));
  EXPECT_EQ(0, ui::Desktop::Get()->popup_menu_handle());
  EXPECT_EQ(nullptr, ItemOf(item)->menu());
  EXPECT_TRUE(TakeClicks().empty());
}

TEST_F(MenuTest, WindowMenuBarAndItsKeys) {
  const int bar = NewMenu("menubar");
  const int file = NewMenu();
  const int save =
      NewItem(R"({"label": "Save", "key": "s", "modifiers": "ctrl-shift"})");
  const int inserted =
      NewItem(R"({"label": "Ins", "key": "i", "modifiers": "ctrl"})");
  const int win_key =
      NewItem(R"({"label": "W", "key": "k", "modifiers": "super"})");
  Append(file, save);
  Append(file, win_key);
  Call(file, "Menu", "Insert", "[" + std::to_string(inserted) + ", 0]");
  Append(bar, NewItem("{\"label\": \"File\", \"submenu\": " +
                      std::to_string(file) + "}"));

  // A wrong id is ignored.
  CallMethod(shell_, window_id_, "SetMenu", "[" + std::to_string(save) + "]");
  CallMethod(shell_, window_id_, "SetMenu", "[99999]");
  EXPECT_EQ(nullptr, BarMenu());
  EXPECT_EQ(nullptr, AuraOf(shell_)->menu());

  CallMethod(shell_, window_id_, "SetMenu", "[" + std::to_string(bar) + "]");
  EXPECT_EQ(MenuOf(bar), AuraOf(shell_)->menu());
  EXPECT_EQ(MenuOf(bar)->GetNativeMenu(), BarMenu());
  EXPECT_TRUE(WidgetOf(shell_)->has_menu_bar());
  EXPECT_EQ(AuraOf(shell_), MenuOf(file)->window());

  EXPECT_TRUE(PressKey('S', ui::EF_CONTROL_DOWN | ui::EF_SHIFT_DOWN));
  EXPECT_EQ(std::vector<int>{save}, TakeClicks());
  PressKey('S', ui::EF_CONTROL_DOWN);
  PressKey('I', ui::EF_CONTROL_DOWN);
  // The Windows key must be held for a "super" shortcut.
  PressKey('K', 0);
  EXPECT_TRUE(TakeClicks().empty());
  ui::Desktop::Get()->SetKeyDown(ui::VKEY_LWIN, true);
  PressKey('K', 0);
  ui::Desktop::Get()->SetKeyDown(ui::VKEY_LWIN, false);
  EXPECT_EQ(std::vector<int>{win_key}, TakeClicks());

  // A deleted item's key is gone with it.
  Deliver(shell_, QvViewHostMsg_DeallocateObject(RoutingOf(shell_), save));
  // (The page takes every key first; what it leaves reaches the menu.)
  PressKey('S', ui::EF_CONTROL_DOWN | ui::EF_SHIFT_DOWN);
  EXPECT_TRUE(TakeClicks().empty());

  CallMethod(shell_, window_id_, "ClearMenu");
  EXPECT_EQ(nullptr, BarMenu());
  EXPECT_FALSE(WidgetOf(shell_)->has_menu_bar());
  ui::Desktop::Get()->SetKeyDown(ui::VKEY_LWIN, true);
  PressKey('K', 0);
  ui::Desktop::Get()->SetKeyDown(ui::VKEY_LWIN, false);
  EXPECT_TRUE(TakeClicks().empty());
}

TEST_F(MenuTest, DeletedMenuLeavesTheWindowWithoutMenuBar) {
  const int bar = NewMenu("menubar");
  const int item = NewItem(R"({"label": "a", "key": "a", "modifiers": "alt"})");
  Append(bar, item);
  CallMethod(shell_, window_id_, "SetMenu", "[" + std::to_string(bar) + "]");
  ASSERT_NE(nullptr, BarMenu());

  Deliver(shell_, QvViewHostMsg_DeallocateObject(RoutingOf(shell_), bar));
  EXPECT_EQ(nullptr, AuraOf(shell_)->menu());
  EXPECT_EQ(nullptr, BarMenu());
  PressKey('A', ui::EF_ALT_DOWN);
  EXPECT_TRUE(TakeClicks().empty());
  EXPECT_EQ(nullptr, ItemOf(item)->menu());
}

TEST_F(MenuTest, DeletedSubmenuLeavesTheMenusShowingIt) {
  const int bar = NewMenu("menubar");
  const int file = NewMenu();
  const int deeper = NewMenu();
  Append(deeper, NewItem(R"({"label": "x"})"));
  Append(file, NewItem("{\"label\": \"Deeper\", \"submenu\": " +
                       std::to_string(deeper) + "}"));
  const int check = NewItem(R"({"type": "checkbox", "label": "c"})");
  Append(bar, NewItem("{\"label\": \"File\", \"submenu\": " +
                      std::to_string(file) + "}"));
  Append(bar, check);
  CallMethod(shell_, window_id_, "SetMenu", "[" + std::to_string(bar) + "]");
  auto bar_tree = [&]() {
    std::string json;
    base::JSONWriter::Write(*ui::Desktop::Get()->DescribeMenu(
                                DesktopWindowOf(shell_)->menu_handle()),
                            &json);
    return json;
  };
  ASSERT_NE(std::string::npos, bar_tree().find("Deeper"));

  // Two levels down: the bar's native menu is built again without it.
  Deliver(shell_, QvViewHostMsg_DeallocateObject(RoutingOf(shell_), deeper));
  EXPECT_EQ(std::string::npos, bar_tree().find("Deeper"));
  EXPECT_NE(std::string::npos, bar_tree().find("File"));
  Deliver(shell_, QvViewHostMsg_DeallocateObject(RoutingOf(shell_), file));
  EXPECT_EQ(std::string::npos, bar_tree().find("File"));
  EXPECT_EQ(1, MenuOf(bar)->model()->GetItemCount());
  Call(check, "MenuItem", "SetChecked", "[true]");
  EXPECT_NE(std::string::npos, bar_tree().find("\"checked\":true"));
}

TEST_F(MenuTest, MenuBarStatesFollowTheItems) {
  const int bar = NewMenu("menubar");
  const int item = NewItem(R"({"type": "checkbox", "label": "a"})");
  Append(bar, item);
  CallMethod(shell_, window_id_, "SetMenu", "[" + std::to_string(bar) + "]");
  auto entry = [&]() {
    int handle = DesktopWindowOf(shell_)->menu_handle();
    return ui::Desktop::Get()->GetMenu(handle)->items.at(0);
  };
  EXPECT_FALSE(entry().checked);
  Call(item, "MenuItem", "SetChecked", "[true]");
  Call(item, "MenuItem", "SetEnabled", "[false]");
  Call(item, "MenuItem", "SetLabel", R"(["b"])");
  EXPECT_TRUE(entry().checked);
  EXPECT_FALSE(entry().enabled);
  EXPECT_EQ("b", entry().label);
  // The user's click flips the checkbox; disabled items cannot be picked.
  DesktopWindowOf(shell_)->UserMenuCommand(item);
  EXPECT_TRUE(TakeClicks().empty());
  Call(item, "MenuItem", "SetEnabled", "[true]");
  DesktopWindowOf(shell_)->UserMenuCommand(item);
  EXPECT_EQ(std::vector<int>{item}, TakeClicks());
  EXPECT_FALSE(ItemOf(item)->is_checked());
}

}  // namespace
}  // namespace test
}  // namespace qvapi
