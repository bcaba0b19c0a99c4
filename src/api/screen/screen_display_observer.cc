#include "src/api/screen/screen_display_observer.h"

#include "base/values.h"
#include "src/api/screen/screen.h"
#include "ui/display/display.h"
#include "ui/display/screen.h"

namespace qvapi {

ScreenDisplayObserver::ScreenDisplayObserver(Screen* screen,
                                             gfx::Screen* display_source)
    : screen_(screen), display_source_(display_source) {
  display_source_->AddObserver(this);
}

ScreenDisplayObserver::~ScreenDisplayObserver() {
  display_source_->RemoveObserver(this);
}

void ScreenDisplayObserver::OnDisplayAdded(const gfx::Display& new_display) {
  base::ListValue arguments;
  arguments.AppendString(Screen::DisplayToJson(new_display));
  screen_->SendEvent("displayAdded", arguments);
}

void ScreenDisplayObserver::OnDisplayRemoved(const gfx::Display& old_display) {
  base::ListValue arguments;
  arguments.AppendString(Screen::DisplayToJson(old_display));
  screen_->SendEvent("displayRemoved", arguments);
}

void ScreenDisplayObserver::OnDisplayMetricsChanged(const gfx::Display& display,
                                                    uint32_t changed_metrics) {
  base::ListValue arguments;
  arguments.AppendString(Screen::DisplayToJson(display));
  arguments.AppendInteger(static_cast<int>(changed_metrics));
  screen_->SendEvent("displayBoundsChanged", arguments);
}

}  // namespace qvapi
