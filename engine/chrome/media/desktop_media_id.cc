#include "chrome/media/desktop_media_id.h"

#include "base/strings/string_number_conversions.h"

namespace content {

namespace {

const char kScreenPrefix[] = "screen:";
const char kWindowPrefix[] = "window:";

}  // namespace

// static
DesktopMediaID DesktopMediaID::Parse(const std::string& text) {
  struct Prefix {
    const char* text;
    Type type;
  } prefixes[] = {{kScreenPrefix, TYPE_SCREEN}, {kWindowPrefix, TYPE_WINDOW}};
  for (const Prefix& prefix : prefixes) {
    const std::string start(prefix.text);
    if (text.compare(0, start.size(), start) != 0)
      continue;
    int64_t id = 0;
    if (!base::StringToInt64(text.substr(start.size()), &id))
      return DesktopMediaID();
    return DesktopMediaID(prefix.type, id);
  }
  return DesktopMediaID();
}

std::string DesktopMediaID::ToString() const {
  switch (type) {
    case TYPE_SCREEN:
      return kScreenPrefix + base::Int64ToString(id);
    case TYPE_WINDOW:
      return kWindowPrefix + base::Int64ToString(id);
    case TYPE_NONE:
      break;
  }
  return std::string();
}

}  // namespace content
