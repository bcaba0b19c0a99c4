#include "src/browser/shell_color_chooser.h"

#include <memory>
#include <string>

#include "base/strings/string_number_conversions.h"
#include "base/values.h"
#include "content/public/browser/render_view_host.h"
#include "content/public/browser/web_contents.h"
#include "src/browser/native_window.h"
#include "src/qv_shell.h"
#include "ui/desktop/desktop.h"

namespace content {

namespace {

int WindowIdOf(WebContents* web_contents) {
  RenderViewHost* host = web_contents->GetRenderViewHost();
  Shell* shell = host ? Shell::FromRenderViewHost(host) : nullptr;
  qv::NativeWindow* window = shell ? shell->window() : nullptr;
  return window ? window->GetDesktopWindowId() : 0;
}

std::string Hex(uint32_t color) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text = "#";
  for (int shift = 20; shift >= 0; shift -= 4)
    text += kDigits[(color >> shift) & 0xF];
  return text;
}

// "#rrggbb" to an opaque engine colour; false for anything else.
bool ParseHex(const std::string& text, uint32_t* color) {
  if (text.size() != 7 || text[0] != '#')
    return false;
  uint32_t value = 0;
  for (size_t i = 1; i < 7; ++i) {
    const char c = text[i];
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      return false;
    value = value << 4 | static_cast<uint32_t>(digit);
  }
  *color = 0xFF000000u | value;
  return true;
}

}  // namespace

const char ShellColorChooser::kDialogKind[] = "color";
ShellColorChooser* ShellColorChooser::current_ = nullptr;
ShellColorChooser::CustomColors ShellColorChooser::custom_colors_ = {};

// static
ColorChooser* ShellColorChooser::Open(WebContents* web_contents,
                                      uint32_t initial_color) {
  if (current_)
    return current_->web_contents_ == web_contents ? current_ : nullptr;
  const int window_id = WindowIdOf(web_contents);
  if (!window_id)
    return nullptr;
  return new ShellColorChooser(web_contents, window_id, initial_color);
}

ShellColorChooser::ShellColorChooser(WebContents* web_contents,
                                     int window_id,
                                     uint32_t color)
    : web_contents_(web_contents) {
  current_ = this;
  auto fields = std::make_unique<base::DictionaryValue>();
  fields->SetString("color", Hex(color));
  auto custom = std::make_unique<base::ListValue>();
  for (uint32_t value : custom_colors_)
    custom->AppendString(Hex(FromColorRef(value)));
  fields->Set("custom_colors", std::move(custom));
  dialog_id_ = ui::Desktop::Get()->OpenDialog(
      kDialogKind, window_id, std::move(fields),
      [this](const base::Value& answer) { OnAnswer(answer); });
}

ShellColorChooser::~ShellColorChooser() {
  if (current_ == this)
    current_ = nullptr;
}

// static
uint32_t ShellColorChooser::ToColorRef(uint32_t color) {
  return (color & 0xFF) << 16 | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

// static
uint32_t ShellColorChooser::FromColorRef(uint32_t color_ref) {
  return 0xFF000000u | (color_ref & 0xFF) << 16 | (color_ref & 0xFF00) |
         ((color_ref >> 16) & 0xFF);
}

void ShellColorChooser::OnAnswer(const base::Value& answer) {
  dialog_id_ = 0;
  const base::DictionaryValue* fields = nullptr;
  std::string text;
  uint32_t color = 0;
  if (answer.GetAsDictionary(&fields)) {
    const base::ListValue* custom = nullptr;
    if (fields->GetList("custom_colors", &custom)) {
      for (size_t i = 0; i < custom->GetSize() && i < custom_colors_.size();
           ++i) {
        uint32_t value;
        if (custom->GetString(i, &text) && ParseHex(text, &value))
          custom_colors_[i] = ToColorRef(value);
      }
    }
    if (fields->GetString("color", &text) && ParseHex(text, &color) &&
        web_contents_)
      web_contents_->DidChooseColorInColorChooser(color);
  }
  DidClose();
}

void ShellColorChooser::DidClose() {
  WebContents* web_contents = web_contents_;
  web_contents_ = nullptr;
  if (web_contents)
    web_contents->DidEndColorChooser();
  delete this;
}

void ShellColorChooser::End() {
  // The contents let go: the dialog closes, nothing more reaches it.
  web_contents_ = nullptr;
  if (dialog_id_) {
    const int id = dialog_id_;
    dialog_id_ = 0;
    ui::Desktop::Get()->CloseDialog(id);  // Answers null: OnAnswer deletes.
    return;
  }
  delete this;
}

}  // namespace content
