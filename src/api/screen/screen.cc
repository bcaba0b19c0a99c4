#include "src/api/screen/screen.h"

#include <utility>
#include <vector>

#include "base/logging.h"
#include "base/strings/stringprintf.h"
#include "base/values.h"
#include "src/api/dispatcher_host.h"
#include "src/api/object_registry.h"
#include "src/api/screen/desktop_capture_chooser.h"
#include "src/api/screen/screen_display_observer.h"
#include "src/browser/native_window.h"
#include "src/qv_shell.h"
#include "ui/display/display.h"
#include "ui/display/screen.h"

namespace qvapi {

namespace {

// The one desktop media request of the process and the Screen object
// (by id) that its answer goes to.
struct PendingChooser {
  std::unique_ptr<DesktopCaptureChooser> chooser;
  int screen_id = 0;
};

PendingChooser& Pending() {
  static auto* pending = new PendingChooser();
  return *pending;
}

std::string RectToJson(const gfx::Rect& rect) {
  return base::StringPrintf("{\"x\":%d, \"y\":%d, \"width\":%d, \"height\":%d}",
                            rect.x(), rect.y(), rect.width(), rect.height());
}

// The chooser finished: it is forgotten, then its Screen (when still
// there) hears the answer.
void OnChooserAnswer(const std::string& source_id) {
  PendingChooser& pending = Pending();
  const int screen_id = pending.screen_id;
  std::unique_ptr<DesktopCaptureChooser> finished = std::move(pending.chooser);
  pending.screen_id = 0;
  auto* screen =
      dynamic_cast<Screen*>(ObjectRegistry::Get()->Lookup(screen_id));
  if (screen) {
    base::ListValue arguments;
    arguments.AppendString(source_id);
    screen->SendEvent("chooseDesktopMedia", arguments);
  }
  // |finished| (the caller) goes on return; neither it nor its picker
  // touches itself after answering.
}

// The source types a page gave ("screen", "window", ...); strings only.
std::vector<std::string> SourceTypes(const base::ListValue& arguments) {
  std::vector<std::string> types;
  const base::ListValue* list = nullptr;
  if (!arguments.GetList(1, &list))
    return types;
  for (size_t i = 0; i < list->GetSize(); ++i) {
    std::string type;
    if (list->GetString(i, &type))
      types.push_back(type);
  }
  return types;
}

// The page's top-level window, or null for a view without a shell window.
gfx::NativeWindow ParentWindow(DispatcherHost* host) {
  content::Shell* shell = host->GetShell();
  qv::NativeWindow* window = shell ? shell->window() : nullptr;
  return window ? window->GetHostView() : nullptr;
}

}  // namespace

constexpr char Screen::kTypeName[];

Screen::Screen(int id,
               const base::WeakPtr<DispatcherHost>& dispatcher_host,
               const base::DictionaryValue& option)
    : Base(id, dispatcher_host, option) {}

Screen::~Screen() {
  PendingChooser& pending = Pending();
  if (pending.chooser && pending.screen_id == id_) {
    // Nobody is left to answer: the picker closes without an event.
    std::unique_ptr<DesktopCaptureChooser> chooser = std::move(pending.chooser);
    pending.screen_id = 0;
  }
}

// static
void Screen::Call(DispatcherHost* dispatcher_host,
                  const std::string& method,
                  const base::ListValue& arguments,
                  base::ListValue* result) {
  if (method == "GetScreens") {
    result->AppendString(GetScreensJson());
    return;
  }
  if (method == "CancelChooseDesktopMedia") {
    PendingChooser& pending = Pending();
    if (!pending.chooser) {
      result->AppendBoolean(false);
      return;
    }
    result->AppendBoolean(true);
    if (pending.chooser->picker_shown()) {
      // Answers "" through OnChooserAnswer, which forgets the chooser.
      pending.chooser->Cancel();
    } else {
      pending.chooser.reset();
      pending.screen_id = 0;
    }
    return;
  }

  int screen_id = 0;
  Screen* screen = nullptr;
  if (method == "AddScreenChangeCallback" ||
      method == "RemoveScreenChangeCallback" ||
      method == "ChooseDesktopMedia") {
    if (arguments.GetInteger(0, &screen_id))
      screen = dispatcher_host->GetTypedApiObject<Screen>(screen_id);
    if (!screen) {
      LOG(ERROR) << "Screen." << method << " names no Screen object";
      result->AppendBoolean(false);
      return;
    }
  }
  if (method == "AddScreenChangeCallback") {
    result->AppendBoolean(screen->AddScreenChangeCallback());
  } else if (method == "RemoveScreenChangeCallback") {
    result->AppendBoolean(screen->RemoveScreenChangeCallback());
  } else if (method == "ChooseDesktopMedia") {
    PendingChooser& pending = Pending();
    if (pending.chooser) {
      result->AppendBoolean(false);
      return;
    }
    pending.chooser = std::make_unique<DesktopCaptureChooser>(
        SourceTypes(arguments), dispatcher_host->web_contents(),
        ParentWindow(dispatcher_host), &OnChooserAnswer);
    pending.screen_id = screen_id;
    // Without a usable source type the request stays pending until the
    // page cancels it.
    result->AppendBoolean(pending.chooser->Run());
  } else {
    LOG(ERROR) << "Unknown static method Screen." << method;
  }
}

// static
std::string Screen::DisplayToJson(const gfx::Display& display) {
  return base::StringPrintf(
      "{\"id\":%lld,\"bounds\":%s,\"work_area\":%s,\"scaleFactor\":%g,"
      "\"isBuiltIn\":%s,\"rotation\":%d,\"touchSupport\":%d}",
      static_cast<long long>(display.id()),
      RectToJson(display.bounds()).c_str(),
      RectToJson(display.work_area()).c_str(),
      static_cast<double>(display.device_scale_factor()),
      display.IsInternal() ? "true" : "false", display.RotationAsDegree(),
      static_cast<int>(display.touch_support()));
}

// static
std::string Screen::GetScreensJson() {
  std::vector<gfx::Display> displays =
      gfx::Screen::GetNativeScreen()->GetAllDisplays();
  if (displays.empty())
    return "{}";
  std::string json = "[";
  for (size_t i = 0; i < displays.size(); ++i) {
    if (i)
      json += ",";
    json += DisplayToJson(displays[i]);
  }
  return json + "]";
}

// static
void Screen::ResetForTesting() {
  Pending().chooser.reset();
  Pending().screen_id = 0;
}

bool Screen::AddScreenChangeCallback() {
  if (display_observer_)
    return false;
  display_observer_ = std::make_unique<ScreenDisplayObserver>(
      this, gfx::Screen::GetNativeScreen());
  return true;
}

bool Screen::RemoveScreenChangeCallback() {
  if (!display_observer_)
    return false;
  display_observer_.reset();
  return true;
}

void Screen::SendEvent(const std::string& event,
                       const base::ListValue& arguments) {
  if (DispatcherHost* host = dispatcher_host())
    host->SendEvent(this, event, arguments);
}

const char* Screen::GetTypeName() const {
  return kTypeName;
}

}  // namespace qvapi
