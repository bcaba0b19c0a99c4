// The stand-in Windows services, through a widget's window as the native
// window code uses them.

#include <stdlib.h>

#include "base/values.h"
#include "gtest/gtest.h"
#include "ui/desktop/desktop.h"
#include "ui/desktop/desktop_fields.h"
#include "ui/desktop/desktop_window.h"
#include "ui/gfx/skia/sk_bitmap.h"
#include "ui/menus/simple_menu_model.h"
#include "views/controls/menu/native_menu_win.h"
#include "views/widget/widget.h"
#include "views/win/hwnd_util.h"
#include "win/service_config.h"
#include "win/taskbar_list.h"
#include "win/window_services.h"
#include "win/windows_version.h"

namespace views {
namespace {

class WinServicesTest : public testing::Test {
 protected:
  void SetUp() override {
    unsetenv("QV_JOURNAL");
    unsetenv("QV_DRIVER");
    ui::Desktop::ResetForTesting();
    win::ResetWindowServicesForTesting();
    widget_ = new Widget();
    Widget::InitParams params;
    params.bounds = gfx::Rect(10, 10, 816, 639);
    widget_->Init(params);
    widget_->Show();
    hwnd_ = HWNDForWidget(widget_);
    window_ = widget_->desktop_window();
  }
  void TearDown() override {
    widget_->CloseNow();
    ui::Desktop::ResetForTesting();
    win::ResetWindowServicesForTesting();
  }

  ITaskbarList3* CreateTaskbar3() {
    void* object = nullptr;
    if (FAILED(CoCreateInstance(CLSID_TaskbarList, nullptr,
                                CLSCTX_INPROC_SERVER, IID_ITaskbarList3,
                                &object))) {
      return nullptr;
    }
    return static_cast<ITaskbarList3*>(object);
  }

  Widget* widget_ = nullptr;
  HWND hwnd_ = nullptr;
  ui::DesktopWindow* window_ = nullptr;
};

TEST_F(WinServicesTest, TaskbarTabsAndInjectedFailures) {
  void* object = nullptr;
  ASSERT_EQ(S_OK,
            CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER,
                             IID_ITaskbarList, &object));
  ITaskbarList* taskbar = static_cast<ITaskbarList*>(object);
  // Calls before HrInit fail.
  EXPECT_TRUE(FAILED(taskbar->DeleteTab(hwnd_)));
  ASSERT_EQ(S_OK, taskbar->HrInit());
  EXPECT_EQ(S_OK, taskbar->DeleteTab(hwnd_));
  EXPECT_FALSE(window_->in_taskbar());
  EXPECT_EQ(S_OK, taskbar->AddTab(hwnd_));
  EXPECT_TRUE(window_->in_taskbar());
  // A stale or made-up handle fails cleanly.
  EXPECT_TRUE(FAILED(taskbar->AddTab(reinterpret_cast<HWND>(0x1234))));

  win::ServiceConfig::Get().taskbar_delete_tab = E_FAIL;
  EXPECT_EQ(E_FAIL, taskbar->DeleteTab(hwnd_));
  EXPECT_TRUE(window_->in_taskbar());
  EXPECT_EQ(1, win::LiveTaskbarObjectCount());
  taskbar->Release();
  EXPECT_EQ(0, win::LiveTaskbarObjectCount());

  win::ServiceConfig::Get().create_taskbar_list = E_ACCESSDENIED;
  EXPECT_EQ(E_ACCESSDENIED,
            CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER,
                             IID_ITaskbarList, &object));
  EXPECT_EQ(nullptr, object);
  win::ServiceConfig::Get().taskbar_hr_init = E_FAIL;
  ITaskbarList3* list3 = CreateTaskbar3();
  ASSERT_TRUE(list3);
  EXPECT_EQ(E_FAIL, list3->HrInit());
  EXPECT_TRUE(FAILED(list3->SetProgressState(hwnd_, TBPF_NORMAL)));
  list3->Release();
  EXPECT_EQ(REGDB_E_CLASSNOTREG,
            CoCreateInstance(IID_ITaskbarList, nullptr, CLSCTX_INPROC_SERVER,
                             IID_ITaskbarList, &object));
}

TEST_F(WinServicesTest, OverlayIconAndProgress) {
  ITaskbarList3* taskbar = CreateTaskbar3();
  ASSERT_TRUE(taskbar);
  ASSERT_EQ(S_OK, taskbar->HrInit());
  SkBitmap bitmap;
  bitmap.allocN32Pixels(32, 32);
  HICON icon = IconUtil::CreateHICONFromSkBitmap(bitmap);
  ASSERT_TRUE(icon);
  EXPECT_EQ(gfx::Size(32, 32), win::IconSize(icon));
  EXPECT_EQ(S_OK, taskbar->SetOverlayIcon(hwnd_, icon, L"Status"));
  EXPECT_TRUE(window_->has_overlay());
  EXPECT_EQ("Status", window_->overlay_description());
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_FALSE(DestroyIcon(icon));
  EXPECT_EQ(0, win::LiveIconCount());
  // A destroyed icon is refused; null removes the overlay.
  EXPECT_EQ(E_INVALIDARG, taskbar->SetOverlayIcon(hwnd_, icon, L"x"));
  EXPECT_EQ(S_OK, taskbar->SetOverlayIcon(hwnd_, nullptr, nullptr));
  EXPECT_FALSE(window_->has_overlay());

  EXPECT_EQ(S_OK, taskbar->SetProgressState(hwnd_, TBPF_NORMAL));
  EXPECT_EQ(S_OK, taskbar->SetProgressValue(hwnd_, 50, 100));
  EXPECT_EQ(ui::kTaskbarProgressNormal, window_->progress_state());
  EXPECT_EQ(50u, window_->progress_completed());
  EXPECT_EQ(100u, window_->progress_total());
  win::ServiceConfig::Get().taskbar_set_progress_state = E_FAIL;
  EXPECT_EQ(E_FAIL, taskbar->SetProgressState(hwnd_, TBPF_INDETERMINATE));
  EXPECT_EQ(ui::kTaskbarProgressNormal, window_->progress_state());
  taskbar->Release();
  EXPECT_EQ(0, win::LiveTaskbarObjectCount());
  EXPECT_EQ(nullptr, IconUtil::CreateHICONFromSkBitmap(SkBitmap()));
}

TEST_F(WinServicesTest, FlashStylesAndDwm) {
  FLASHWINFO info = {sizeof(FLASHWINFO), hwnd_, FLASHW_ALL, 4, 0};
  EXPECT_TRUE(FlashWindowEx(&info));  // It was active.
  EXPECT_TRUE(window_->flashing());
  EXPECT_EQ(4u, window_->flash_count());
  info.dwFlags = FLASHW_STOP;
  FlashWindowEx(&info);
  EXPECT_FALSE(window_->flashing());
  info.cbSize = 3;
  EXPECT_FALSE(FlashWindowEx(&info));
  EXPECT_FALSE(FlashWindowEx(nullptr));

  LONG ex = GetWindowLongW(hwnd_, GWL_EXSTYLE);
  EXPECT_EQ(ex, SetWindowLongW(hwnd_, GWL_EXSTYLE, ex | WS_EX_COMPOSITED));
  EXPECT_NE(0u, window_->ex_style() & WS_EX_COMPOSITED);
  EXPECT_EQ(0, GetWindowLongW(hwnd_, 5));

  BOOL enabled = FALSE;
  EXPECT_EQ(S_OK, DwmIsCompositionEnabled(&enabled));
  EXPECT_TRUE(enabled);
  MARGINS all = {-1, -1, -1, -1};
  EXPECT_EQ(S_OK, DwmExtendFrameIntoClientArea(hwnd_, &all));
  EXPECT_TRUE(window_->frame_extended());
  win::ServiceConfig::Get().dwm_extend_frame = E_FAIL;
  MARGINS none = {0, 0, 0, 0};
  EXPECT_EQ(E_FAIL, DwmExtendFrameIntoClientArea(hwnd_, &none));
  EXPECT_TRUE(window_->frame_extended());
  win::ServiceConfig::Get().composition_enabled = false;
  EXPECT_EQ(S_OK, DwmIsCompositionEnabled(&enabled));
  EXPECT_FALSE(enabled);
  EXPECT_TRUE(FAILED(DwmExtendFrameIntoClientArea(hwnd_, &all)));

  EXPECT_EQ(base::win::VERSION_WIN7, base::win::GetVersion());
  base::win::SetVersionForTesting(base::win::VERSION_XP);
  EXPECT_LT(base::win::GetVersion(), base::win::VERSION_VISTA);
}

TEST_F(WinServicesTest, DraggableRegionAndWindowRegion) {
  // Draggable top strip except its last 100 pixels.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  HRGN drag = CreateRectRgn(0, 0, 800, 30);
  HRGN no_drag = CreateRectRgn(700, 0, 800, 30);
  EXPECT_EQ(SIMPLEREGION, CombineRgn(region, region, drag, RGN_OR));
  EXPECT_NE(ERROR_REGION, CombineRgn(region, region, no_drag, RGN_DIFF));
  EXPECT_TRUE(PtInRegion(region, 10, 10));
  EXPECT_FALSE(PtInRegion(region, 750, 10));
  EXPECT_FALSE(PtInRegion(region, 10, 40));
  HRGN expected = CreateRectRgn(0, 0, 700, 30);
  EXPECT_TRUE(EqualRgn(region, expected));
  EXPECT_EQ(ERROR_REGION, CombineRgn(region, region, nullptr, RGN_OR));

  // A child window's region stays with the child; the window takes
  // ownership of the region.
  ui::DesktopNativeView web_view("web view", widget_->GetNativeView());
  int before = win::LiveRegionCount();
  EXPECT_EQ(1, SetWindowRgn(HWNDForNativeView(&web_view), expected, TRUE));
  EXPECT_EQ(before - 1, win::LiveRegionCount());
  ASSERT_TRUE(web_view.region());
  EXPECT_EQ(std::vector<gfx::Rect>{gfx::Rect(0, 0, 700, 30)},
            *web_view.region());
  EXPECT_FALSE(window_->region());
  EXPECT_EQ(1, SetWindowRgn(hwnd_, region, FALSE));
  EXPECT_TRUE(window_->region());
  EXPECT_EQ(1, SetWindowRgn(hwnd_, nullptr, FALSE));
  EXPECT_FALSE(window_->region());
  EXPECT_EQ(0, SetWindowRgn(hwnd_, region, FALSE));  // Already owned/freed.
  DeleteObject(drag);
  DeleteObject(no_drag);
  EXPECT_EQ(0, win::LiveRegionCount());

  int value = 7;
  EXPECT_TRUE(SetPropW(hwnd_, L"__BROWSER_VIEW__", &value));
  EXPECT_EQ(&value, GetPropW(hwnd_, L"__BROWSER_VIEW__"));
  EXPECT_EQ(nullptr, GetPropW(hwnd_, L"other"));
}

TEST_F(WinServicesTest, User32DpiEntryPoints) {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  ASSERT_TRUE(user32);
  EXPECT_EQ(nullptr, GetModuleHandleW(L"shcore.dll"));
  auto internal = reinterpret_cast<win::SetProcessDpiAwarenessInternalFunc>(
      GetProcAddress(user32, "SetProcessDpiAwarenessInternal"));
  ASSERT_TRUE(internal);
  EXPECT_EQ(S_OK, internal(2));
  EXPECT_EQ(2, win::ProcessDpiAwareness());

  win::ServiceConfig::Get().set_process_dpi_awareness_internal = E_ACCESSDENIED;
  EXPECT_EQ(E_ACCESSDENIED, internal(1));
  EXPECT_EQ(2, win::ProcessDpiAwareness());

  win::ServiceConfig::Get().has_set_process_dpi_awareness_internal = false;
  EXPECT_EQ(nullptr, GetProcAddress(user32, "SetProcessDpiAwarenessInternal"));
  auto aware = reinterpret_cast<win::SetProcessDPIAwareFunc>(
      GetProcAddress(user32, "SetProcessDPIAware"));
  ASSERT_TRUE(aware);
  win::ServiceConfig::Get().set_process_dpi_aware = FALSE;
  EXPECT_FALSE(aware());
  EXPECT_EQ(nullptr, GetProcAddress(nullptr, "SetProcessDPIAware"));
  EXPECT_EQ(nullptr, GetProcAddress(user32, "Nothing"));
}

class MenuDelegate : public ui::SimpleMenuModel::Delegate {
 public:
  bool IsCommandIdChecked(int id) const override { return id == 12; }
  bool IsCommandIdEnabled(int id) const override { return id != 13; }
  bool GetAcceleratorForCommandId(int, ui::Accelerator*) override {
    return false;
  }
  bool IsItemForCommandIdDynamic(int id) const override { return id == 11; }
  std::u16string GetLabelForCommandId(int) const override { return label; }
  void ExecuteCommand(int id, int) override { executed.push_back(id); }

  std::u16string label = u"Dynamic";
  std::vector<int> executed;
};

TEST_F(WinServicesTest, MenuBarFromModel) {
  MenuDelegate delegate;
  ui::SimpleMenuModel file(&delegate);
  file.AddItem(11, u"&Open");
  file.AddCheckItem(12, u"Wrap");
  file.AddSeparator(ui::NORMAL_SEPARATOR);
  file.AddItem(13, u"Disabled");
  ui::SimpleMenuModel bar(&delegate);
  bar.AddSubMenu(10, u"&File", &file);

  NativeMenuWin menu(&bar, nullptr);
  menu.Rebuild();
  ASSERT_TRUE(SetMenu(hwnd_, menu.GetNativeMenu()));
  widget_->set_has_menu_bar(true);
  EXPECT_EQ(menu.GetNativeMenu(), GetMenu(hwnd_));
  EXPECT_EQ(
      "[{\"command\":10,\"enabled\":true,\"items\":[{\"command\":11,"
      "\"enabled\":true,\"label\":\"Dynamic\",\"type\":\"command\"},"
      "{\"checked\":true,\"command\":12,\"enabled\":true,\"label\":"
      "\"Wrap\",\"type\":\"check\"},{\"type\":\"separator\"},{\"command\":"
      "13,\"enabled\":false,\"label\":\"Disabled\",\"type\":\"command\"}],"
      "\"label\":\"&File\",\"type\":\"submenu\"}]",
      ui::DesktopValueToJson(
          *ui::Desktop::Get()->DescribeMenu(window_->menu_handle())));

  // The user picks items of the submenu; disabled ones do nothing.
  window_->UserMenuCommand(12);
  window_->UserMenuCommand(13);
  window_->UserMenuCommand(99);
  EXPECT_EQ(std::vector<int>{12}, delegate.executed);

  delegate.label = u"Renamed";
  menu.UpdateStates();
  EXPECT_EQ(TRUE, DrawMenuBar(hwnd_));
  EXPECT_EQ(11, ui::Desktop::Get()->FindMenuCommand(window_->menu_handle(),
                                                    "Renamed"));
  EXPECT_FALSE(SetMenu(hwnd_, reinterpret_cast<HMENU>(9999)));
  EXPECT_TRUE(SetMenu(hwnd_, nullptr));
  EXPECT_EQ(nullptr, GetMenu(hwnd_));
}

}  // namespace
}  // namespace views
