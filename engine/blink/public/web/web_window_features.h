// Copyright (c) The qv authors.
// WebWindowFeatures: the third argument of window.open(), parsed.

#ifndef BLINK_PUBLIC_WEB_WEB_WINDOW_FEATURES_H_
#define BLINK_PUBLIC_WEB_WEB_WINDOW_FEATURES_H_

#include <map>
#include <string>

namespace blink {

struct WebWindowFeatures {
  // Parses "width=300,height=200,resizable" (blanks, ',' and ';' separate;
  // a feature without a value means "yes").
  static WebWindowFeatures Parse(const std::string& text);

  int x = 0, y = 0, width = 0, height = 0;
  bool xSet = false, ySet = false, widthSet = false, heightSet = false;
  bool resizable = true;
  // Every feature as written, lower-cased names.
  std::map<std::string, std::string> raw;
  std::string text;
};

}  // namespace blink

#endif  // BLINK_PUBLIC_WEB_WEB_WINDOW_FEATURES_H_
