/*
 * Holds the toolkit-neutral part of a window: it fills in a default size, reads the frame,
 * transparency and icon options, and turns the manifest's window keys into calls on the virtual
 * operations. Create() completes the manifest before the window is constructed. InitFromManifest()
 * needs the finished object, because the operations it calls are implemented by the derived class.
 * The drawing flags are process-wide and are worked out again from the command line for each new
 * window.
 */
#include "src/browser/native_window.h"

#include "base/command_line.h"
#include "base/files/file_path.h"
#include "base/logging.h"
#include "base/values.h"
#include "src/browser/capture_page_helper.h"
#include "src/browser/native_window_aura.h"
#include "src/qv_package.h"
#include "src/qv_resources.h"
#include "src/qv_shell.h"
#include "src/shell_switches.h"
#include "ui/base/resource/resource_bundle.h"
#include "ui/desktop/desktop.h"
#include "ui/desktop/desktop_window.h"
#include "views/widget/widget.h"

bool g_transparency_allowed = true;
bool g_force_cpu_draw = false;

namespace qv {

namespace {

constexpr int kDefaultWidth = 700;
constexpr int kDefaultHeight = 450;
constexpr char kDefaultTitle[] = "quorvel";

// A boolean key, or |default_value| when it is missing or not a boolean.
bool GetBool(const base::DictionaryValue* manifest,
             const char* key,
             bool default_value) {
  bool value = default_value;
  if (manifest && manifest->GetBoolean(key, &value))
    return value;
  return default_value;
}

// Sets both flags and passes them to the widget code. CPU drawing needs transparency allowed and
// the GPU switched off: kForceCpuDraw without kDisableGpu is logged and ignored.
void UpdateDrawingFlags() {
  const base::CommandLine* command_line =
      base::CommandLine::ForCurrentProcess();
  g_transparency_allowed =
      !command_line->HasSwitch(switches::kDisableTransparency);
  views::Widget::SetTransparencyAllowed(g_transparency_allowed);
  // Cleared first, so the early return below leaves CPU drawing off in the flag and in the widget
  // code alike.
  g_force_cpu_draw = false;
  views::Widget::SetForceCpuDraw(false);
  if (!g_transparency_allowed)
    return;
  g_force_cpu_draw = command_line->HasSwitch(switches::kForceCpuDraw);
  if (g_force_cpu_draw && !command_line->HasSwitch(switches::kDisableGpu)) {
    g_force_cpu_draw = false;
    LOG(WARNING) << "switch " << switches::kForceCpuDraw
                 << " must be used with switch " << switches::kDisableGpu;
  }
  views::Widget::SetForceCpuDraw(g_force_cpu_draw);
}

}  // namespace

// static
NativeWindow* NativeWindow::Create(const base::WeakPtr<content::Shell>& shell,
                                   base::DictionaryValue* manifest) {
  // |manifest| must not be null here. The value read is dropped, as only its being an integer
  // counts: a "width" given as the text "800" is replaced by 700.
  int ignored;
  // A size of the wrong type would make a zero-sized window: it counts as
  // missing, as every other wrong-typed key does.
  if (!manifest->GetInteger(switches::kmWidth, &ignored))
    manifest->SetInteger(switches::kmWidth, kDefaultWidth);
  if (!manifest->GetInteger(switches::kmHeight, &ignored))
    manifest->SetInteger(switches::kmHeight, kDefaultHeight);
  return new NativeWindowAura(shell, manifest);
}

NativeWindow::NativeWindow(const base::WeakPtr<content::Shell>& shell,
                           base::DictionaryValue* manifest)
    : shell_(shell) {
  has_frame_ = GetBool(manifest, switches::kmFrame, true);
  // The flags must be current before |transparent_| is set: with transparency switched off, the
  // manifest's key is not consulted and the window stays opaque.
  UpdateDrawingFlags();
  if (g_transparency_allowed)
    transparent_ = GetBool(manifest, switches::kmTransparent, false);
  LoadAppIconFromPackage(manifest);
}

NativeWindow::~NativeWindow() = default;

void NativeWindow::LoadAppIconFromPackage(base::DictionaryValue* manifest) {
  std::string icon_path;
  if (manifest && manifest->GetString(switches::kmIcon, &icon_path) &&
      !icon_path.empty()) {
    // A missing or broken file leaves the window without an icon.
    if (Package* package = content::Shell::GetPackage())
      package->GetImage(base::FilePath::FromUTF8Unsafe(icon_path), &app_icon_);
    return;
  }
  // Reached only when the manifest names no icon. Without a shared resource bundle the icon stays
  // empty.
  if (ui::ResourceBundle::HasSharedInstance()) {
    app_icon_ = ui::ResourceBundle::GetSharedInstance().GetImageNamed(
        IDR_QV_DEFAULT_ICON);
  }
}

void NativeWindow::CapturePage(const std::string& format) {
  // One helper serves all captures of this window, so a single queue keeps overlapping captures in
  // order.
  if (!capture_page_helper_)
    capture_page_helper_ = CapturePageHelper::Create(shell_);
  capture_page_helper_->StartCapturePage(format);
}

content::WebContents* NativeWindow::web_contents() const {
  content::Shell* shell = shell_.get();
  return shell ? shell->web_contents() : nullptr;
}

void NativeWindow::InitFromManifest(base::DictionaryValue* manifest) {
  int x = 0;
  int y = 0;
  std::string position;
  // Both coordinates are needed; with only one of them valid, the named position is tried instead.
  // The rectangle's zero size has no effect, since Move() keeps the window's size.
  if (manifest->GetInteger(switches::kmX, &x) &&
      manifest->GetInteger(switches::kmY, &y)) {
    Move(gfx::Rect(x, y, 0, 0));
  } else if (manifest->GetString(switches::kmPosition, &position)) {
    SetPosition(position);
  }

  int min_width = 0;
  int min_height = 0;
  bool has_min_width = manifest->GetInteger(switches::kmMinWidth, &min_width);
  bool has_min_height =
      manifest->GetInteger(switches::kmMinHeight, &min_height);
  // One side is enough, and the missing one is passed as 0: a minimum width of 300 alone gives
  // SetMinimumSize(300, 0).
  if (has_min_width || has_min_height) {
    SetMinimumSize(has_min_width ? min_width : 0,
                   has_min_height ? min_height : 0);
  }

  int max_width = 0;
  int max_height = 0;
  bool has_max_width = manifest->GetInteger(switches::kmMaxWidth, &max_width);
  bool has_max_height =
      manifest->GetInteger(switches::kmMaxHeight, &max_height);
  // Here the 0 for a missing side leaves that side without a limit.
  if (has_max_width || has_max_height) {
    SetMaximumSize(has_max_width ? max_width : 0,
                   has_max_height ? max_height : 0);
  }

  // Read without a default: a missing key makes no call and leaves the implementation's own
  // setting.
  bool resizable;
  if (manifest->GetBoolean(switches::kmResizable, &resizable))
    SetResizable(resizable);

  // A missing or wrong-typed key takes the default given in each call, so a window keeps its
  // taskbar entry and gets a toolbar unless the manifest says false.
  if (GetBool(manifest, switches::kmAlwaysOnTop, false))
    SetAlwaysOnTop(true);
  if (!GetBool(manifest, switches::kmShowInTaskbar, true))
    SetShowInTaskbar(false);
  if (GetBool(manifest, switches::kmVisibleOnAllWorkspaces, false))
    SetVisibleOnAllWorkspaces(true);
  if (GetBool(manifest, switches::kmFullscreen, false))
    SetFullscreen(true);
  if (GetBool(manifest, switches::kmKiosk, false))
    SetKiosk(true);
  if (GetBool(manifest, switches::kmToolbar, true))
    AddToolbar();

  std::string title;
  // An empty title is still a string and is kept; only a missing or non-string one gets the
  // default.
  if (!manifest->GetString(switches::kmTitle, &title))
    title = kDefaultTitle;
  SetTitle(title);

  // Comes last so that position, limits, states and title are already set when the window is
  // shown. An explicit false leaves that to a later Show() call.
  if (GetBool(manifest, switches::kmShow, true))
    Show();
}

int NativeWindow::GetDesktopWindowId() const {
  // Asks the desktop model on each call and stores nothing, so the id follows the model's current
  // state.
  ui::DesktopWindow* desktop_window =
      ui::Desktop::Get()->GetWindowForNativeView(GetHostView());
  return desktop_window ? desktop_window->id() : 0;
}

}  // namespace qv
