// Names one capturable source of the desktop: a screen or a top-level
// window. The string form ("screen:<id>", "window:<id>") is what pages get
// and hand back to the capture code.

#ifndef CHROME_MEDIA_DESKTOP_MEDIA_ID_H_
#define CHROME_MEDIA_DESKTOP_MEDIA_ID_H_

#include <cstdint>
#include <string>

namespace content {

struct DesktopMediaID {
  enum Type { TYPE_NONE, TYPE_SCREEN, TYPE_WINDOW };

  DesktopMediaID() = default;
  DesktopMediaID(Type type, int64_t id) : type(type), id(id) {}

  // TYPE_NONE for text that names no source.
  static DesktopMediaID Parse(const std::string& text);

  bool is_null() const { return type == TYPE_NONE; }
  // Empty for a null id.
  std::string ToString() const;

  bool operator==(const DesktopMediaID& other) const {
    return type == other.type && id == other.id;
  }

  Type type = TYPE_NONE;
  int64_t id = 0;
};

}  // namespace content

#endif  // CHROME_MEDIA_DESKTOP_MEDIA_ID_H_
