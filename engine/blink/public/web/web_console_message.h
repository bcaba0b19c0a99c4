// Copyright (c) The qv authors.

#ifndef BLINK_PUBLIC_WEB_WEB_CONSOLE_MESSAGE_H_
#define BLINK_PUBLIC_WEB_WEB_CONSOLE_MESSAGE_H_

#include "blink/public/platform/web_string.h"

namespace blink {

struct WebConsoleMessage {
  enum Level {
    LevelDebug = 4,
    LevelLog = 1,
    LevelInfo = 5,
    LevelWarning = 2,
    LevelError = 3,
  };

  WebConsoleMessage() = default;
  WebConsoleMessage(Level level, const WebString& text)
      : level(level), text(text) {}

  Level level = LevelLog;
  WebString text;
};

}  // namespace blink

#endif  // BLINK_PUBLIC_WEB_WEB_CONSOLE_MESSAGE_H_
