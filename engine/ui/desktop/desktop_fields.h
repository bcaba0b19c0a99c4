// Builders for the fields of recorded desktop events. Rectangles are
// [x, y, width, height] lists and sizes [width, height].

#ifndef UI_DESKTOP_DESKTOP_FIELDS_H_
#define UI_DESKTOP_DESKTOP_FIELDS_H_

#include <cstdint>
#include <memory>
#include <string>

#include "base/values.h"
#include "ui/gfx/geometry/rect.h"
#include "ui/gfx/geometry/size.h"

namespace ui {

std::unique_ptr<base::ListValue> RectToValue(const gfx::Rect& rect);
std::unique_ptr<base::ListValue> SizeToValue(const gfx::Size& size);

// The value tree's integers are 32-bit; wider values (window styles, seq
// numbers) are kept as doubles, which the journal writes without a fraction.
std::unique_ptr<base::Value> Int64ToValue(int64_t value);
std::unique_ptr<base::Value> UInt64ToValue(uint64_t value);

// The journal's text for |value|: compact, integral doubles as integers.
std::string DesktopValueToJson(const base::Value& value);

}  // namespace ui

#endif  // UI_DESKTOP_DESKTOP_FIELDS_H_
