// Copyright (c) The qv authors.

#include "blink/public/web/web_window_features.h"

#include <stdlib.h>

#include "base/strings/string_util.h"

namespace blink {

namespace {

bool IsSeparator(char c) {
  return c == ',' || c == ';' || c == ' ' || c == '\t' || c == '\n';
}

bool IsYes(const std::string& value) {
  return value.empty() || value == "yes" || value == "1" || value == "true";
}

}  // namespace

// static
WebWindowFeatures WebWindowFeatures::Parse(const std::string& text) {
  WebWindowFeatures features;
  features.text = text;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsSeparator(text[i]))
      ++i;
    size_t name_start = i;
    while (i < text.size() && !IsSeparator(text[i]) && text[i] != '=')
      ++i;
    std::string name =
        base::ToLowerASCII(text.substr(name_start, i - name_start));
    while (i < text.size() && text[i] == ' ')
      ++i;
    std::string value;
    if (i < text.size() && text[i] == '=') {
      ++i;
      while (i < text.size() && text[i] == ' ')
        ++i;
      size_t value_start = i;
      while (i < text.size() && !IsSeparator(text[i]))
        ++i;
      value = base::ToLowerASCII(text.substr(value_start, i - value_start));
    }
    if (name.empty())
      continue;
    features.raw[name] = value;
    int number = atoi(value.c_str());
    if (name == "left" || name == "screenx") {
      features.x = number;
      features.xSet = true;
    } else if (name == "top" || name == "screeny") {
      features.y = number;
      features.ySet = true;
    } else if (name == "width" || name == "innerwidth") {
      features.width = number;
      features.widthSet = true;
    } else if (name == "height" || name == "innerheight") {
      features.height = number;
      features.heightSet = true;
    } else if (name == "resizable") {
      features.resizable = IsYes(value);
    }
  }
  return features;
}

}  // namespace blink
