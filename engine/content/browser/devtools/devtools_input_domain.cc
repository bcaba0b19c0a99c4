// The protocol's Input domain: mouse and key events for the page, handed to
// the page's render widget host as the window's own input is, so they take
// the same road (the renderer's DOM dispatch, default actions, keys the
// page leaves going back to the window).

#include <string>
#include <utility>

#include "base/strings/utf_string_conversions.h"
#include "base/values.h"
#include "blink/public/platform/web_input_event.h"
#include "content/public/browser/devtools_agent_host.h"
#include "content/public/browser/devtools_agent_host_client.h"
#include "content/public/browser/native_web_keyboard_event.h"
#include "content/public/browser/render_view_host.h"
#include "content/public/browser/web_contents.h"

namespace content {

namespace {

// The JSON-RPC code for bad parameters; the one below is for a valid command that cannot be
// carried out.
const int kInvalidParams = -32602;
const int kServerError = -32000;

// The protocol's modifier bits (Alt 1, Ctrl 2, Meta 4, Shift 8) as the
// engine's.
int Modifiers(const base::DictionaryValue& params) {
  // Stays 0 when the client leaves the parameter out, which means no keys. A value of 10 is 2 + 8,
  // so Control and Shift.
  int bits = 0;
  params.GetInteger("modifiers", &bits);
  int modifiers = 0;
  if (bits & 1)
    modifiers |= blink::WebInputEvent::AltKey;
  if (bits & 2)
    modifiers |= blink::WebInputEvent::ControlKey;
  if (bits & 4)
    modifiers |= blink::WebInputEvent::MetaKey;
  if (bits & 8)
    modifiers |= blink::WebInputEvent::ShiftKey;
  return modifiers;
}

// The protocol's "buttons" bits (left 1, right 2, middle 4) as the engine's.
int ButtonsDown(const base::DictionaryValue& params) {
  // Tells which buttons are held during the event, apart from the one that caused it. A value of 5
  // is 1 + 4: left and middle.
  int buttons = 0;
  params.GetInteger("buttons", &buttons);
  int modifiers = 0;
  if (buttons & 1)
    modifiers |= blink::WebInputEvent::LeftButtonDown;
  if (buttons & 2)
    modifiers |= blink::WebInputEvent::RightButtonDown;
  if (buttons & 4)
    modifiers |= blink::WebInputEvent::MiddleButtonDown;
  return modifiers;
}

// Reads a number written either with or without a fraction. False means that neither reading
// worked; the caller decides whether that is an error, as for x and y, or leaves a default, as for
// the wheel deltas.
bool Number(const base::DictionaryValue& params,
            const char* name,
            double* value) {
  int integer = 0;
  if (params.GetDouble(name, value))
    return true;
  if (params.GetInteger(name, &integer)) {
    *value = integer;
    return true;
  }
  return false;
}

}  // namespace

// True means that the command was one of this domain's and has been answered, be it with a result
// or an error. False means that no reply was sent, so the caller still has to deal with the
// command.
bool DevToolsAgentHost::HandleInput(DevToolsAgentHostClient* client,
                                    int id,
                                    const std::string& method,
                                    const base::DictionaryValue& params) {
  // May be null, also when there is no page at all. This is tested only after the parameters, so
  // bad parameters are reported even without a view.
  RenderViewHost* view =
      web_contents_ ? web_contents_->GetRenderViewHost() : nullptr;
  if (method == "Input.dispatchMouseEvent") {
    std::string type;
    double x = 0, y = 0;
    params.GetString("type", &type);
    if (!Number(params, "x", &x) || !Number(params, "y", &y)) {
      SendError(client, id, kInvalidParams, "x and y: numbers expected");
      return true;
    }
    blink::WebInputEvent event;
    if (type == "mousePressed")
      event.type = blink::WebInputEvent::MouseDown;
    else if (type == "mouseReleased")
      event.type = blink::WebInputEvent::MouseUp;
    else if (type == "mouseMoved")
      event.type = blink::WebInputEvent::MouseMove;
    else if (type == "mouseWheel")
      event.type = blink::WebInputEvent::MouseWheel;
    else {
      SendError(client, id, kInvalidParams, "Unknown mouse event type");
      return true;
    }
    // Optional: a missing or unknown name counts as no button, not as an error.
    std::string button = "none";
    params.GetString("button", &button);
    event.button = button == "left"     ? blink::WebInputEvent::ButtonLeft
                   : button == "middle" ? blink::WebInputEvent::ButtonMiddle
                   : button == "right"  ? blink::WebInputEvent::ButtonRight
                                        : blink::WebInputEvent::ButtonNone;
    // Keys and held buttons share one set of bits in the engine's event.
    event.modifiers = Modifiers(params) | ButtonsDown(params);
    // The cast cuts the fraction off towards zero: 10.9 becomes 10.
    event.x = static_cast<int>(x);
    event.y = static_cast<int>(y);
    params.GetInteger("clickCount", &event.click_count);
    double delta = 0;
    // Read for every mouse event type, though they are optional even for the wheel.
    if (Number(params, "deltaX", &delta))
      event.delta_x = static_cast<float>(delta);
    if (Number(params, "deltaY", &delta))
      event.delta_y = static_cast<float>(delta);
    if (!view) {
      SendError(client, id, kServerError, "The page has no view");
      return true;
    }
    view->ForwardMouseEvent(event);
    // Says that the event was handed over; nothing about what the page did with it is reported.
    SendResult(client, id, nullptr);
    return true;
  }
  if (method == "Input.dispatchKeyEvent" || method == "Input.insertText") {
    // These defaults are what Input.insertText runs with: it reads only the text and the
    // modifiers, then shares the "char" path below with a key code of 0.
    std::string type = "char";
    std::string text;
    int key_code = 0;
    bool auto_repeat = false;
    params.GetString("text", &text);
    if (method == "Input.dispatchKeyEvent") {
      params.GetString("type", &type);
      params.GetInteger("windowsVirtualKeyCode", &key_code);
      params.GetBoolean("autoRepeat", &auto_repeat);
    }
    if (type != "keyDown" && type != "rawKeyDown" && type != "keyUp" &&
        type != "char") {
      SendError(client, id, kInvalidParams, "Unknown key event type");
      return true;
    }
    if (!view) {
      SendError(client, id, kServerError, "The page has no view");
      return true;
    }
    const int modifiers =
        Modifiers(params) |
        (auto_repeat ? blink::WebInputEvent::IsAutoRepeat : 0);
    const std::u16string characters = base::UTF8ToUTF16(text);
    // For a client that names a key only by its text, such as a keyDown with "a", the code is
    // looked up from that character. Longer text names no single key and keeps code 0. The shift
    // answer is not used: the modifiers stay as the client gave them.
    if (key_code == 0 && characters.size() == 1 && type != "char") {
      bool needs_shift = false;
      key_code =
          NativeWebKeyboardEvent::KeyCodeFor(characters[0], &needs_shift);
    }
    // Both types press the key, but only "keyDown" goes on to type its text below. A "rawKeyDown"
    // with text therefore types nothing.
    if (type == "keyDown" || type == "rawKeyDown") {
      view->ForwardKeyboardEvent(NativeWebKeyboardEvent(
          blink::WebInputEvent::RawKeyDown, key_code, modifiers));
    } else if (type == "keyUp") {
      view->ForwardKeyboardEvent(NativeWebKeyboardEvent(
          blink::WebInputEvent::KeyUp, key_code, modifiers));
    }
    // A keyDown with text, a char and insertText type their characters.
    if (type == "keyDown" || type == "char") {
      // One event for each UTF-16 unit: "ab" sends two, and so does a single character above
      // U+FFFF. Empty text sends none, and the command still succeeds.
      for (char16_t character : characters) {
        NativeWebKeyboardEvent typed(blink::WebInputEvent::Char, key_code,
                                     modifiers);
        typed.text = std::u16string(1, character);
        // Set only on these typed characters; the key presses and releases above keep the default.
        typed.skip_in_browser = true;
        view->ForwardKeyboardEvent(typed);
      }
    }
    SendResult(client, id, nullptr);
    return true;
  }
  // Not a method of this domain; nothing has been sent to the client.
  return false;
}

}  // namespace content
