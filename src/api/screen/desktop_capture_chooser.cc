#include "src/api/screen/desktop_capture_chooser.h"

#include <algorithm>
#include <utility>

#include "base/logging.h"
#include "base/strings/utf_string_conversions.h"
#include "base/values.h"
#include "chrome/media/desktop_media_picker.h"
#include "chrome/media/native_desktop_media_list.h"
#include "src/qv_package.h"
#include "src/qv_shell.h"
#include "src/shell_switches.h"

namespace qvapi {

namespace {

bool Contains(const std::vector<std::string>& list, const char* value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// The application's name from its manifest; empty without one.
std::string ApplicationName() {
  std::string name;
  qv::Package* package = content::Shell::GetPackage();
  if (package && package->root())
    package->root()->GetString(switches::kmName, &name);
  return name;
}

}  // namespace

DesktopCaptureChooser::DesktopCaptureChooser(
    std::vector<std::string> source_types,
    content::WebContents* web_contents,
    gfx::NativeWindow parent,
    AnswerCallback answer)
    : content::WebContentsObserver(web_contents),
      source_types_(std::move(source_types)),
      parent_(parent),
      answer_(std::move(answer)) {}

DesktopCaptureChooser::~DesktopCaptureChooser() = default;

bool DesktopCaptureChooser::Run() {
  const bool windows = Contains(source_types_, "window");
  const bool screens = Contains(source_types_, "screen");
  if (!windows && !screens) {
    LOG(ERROR) << "At least one source type must be specified.";
    return false;
  }
  const base::string16 app_name = base::UTF8ToUTF16(ApplicationName());
  picker_ = DesktopMediaPicker::Create();
  picker_->Show(web_contents(), parent_, parent_, app_name, app_name,
                std::make_unique<NativeDesktopMediaList>(screens, windows),
                [this](content::DesktopMediaID source) { OnPicked(source); });
  return true;
}

void DesktopCaptureChooser::Cancel() {
  if (!picker_)
    return;
  // Closes the dialog without calling back.
  picker_.reset();
  Respond(std::string());
}

void DesktopCaptureChooser::WebContentsDestroyed() {
  contents_gone_ = true;
}

void DesktopCaptureChooser::OnPicked(content::DesktopMediaID source) {
  Respond(contents_gone_ || source.is_null() ? std::string()
                                             : source.ToString());
}

void DesktopCaptureChooser::Respond(const std::string& answer) {
  AnswerCallback callback = std::move(answer_);
  answer_ = nullptr;
  // May delete this chooser.
  if (callback)
    callback(answer);
}

}  // namespace qvapi
