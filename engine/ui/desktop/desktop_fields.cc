#include "ui/desktop/desktop_fields.h"

#include <limits>
#include <string>

#include "base/json/json_writer.h"

namespace ui {

std::unique_ptr<base::ListValue> RectToValue(const gfx::Rect& rect) {
  std::unique_ptr<base::ListValue> list(new base::ListValue());
  list->AppendInteger(rect.x());
  list->AppendInteger(rect.y());
  list->AppendInteger(rect.width());
  list->AppendInteger(rect.height());
  return list;
}

std::unique_ptr<base::ListValue> SizeToValue(const gfx::Size& size) {
  std::unique_ptr<base::ListValue> list(new base::ListValue());
  list->AppendInteger(size.width());
  list->AppendInteger(size.height());
  return list;
}

std::unique_ptr<base::Value> Int64ToValue(int64_t value) {
  if (value >= std::numeric_limits<int>::min() &&
      value <= std::numeric_limits<int>::max()) {
    return std::unique_ptr<base::Value>(
        new base::FundamentalValue(static_cast<int>(value)));
  }
  return std::unique_ptr<base::Value>(
      new base::FundamentalValue(static_cast<double>(value)));
}

std::unique_ptr<base::Value> UInt64ToValue(uint64_t value) {
  if (value <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
    return Int64ToValue(static_cast<int64_t>(value));
  return std::unique_ptr<base::Value>(
      new base::FundamentalValue(static_cast<double>(value)));
}

std::string DesktopValueToJson(const base::Value& value) {
  std::string json;
  base::JSONWriter::WriteWithOptions(
      value, base::JSONWriter::OPTIONS_OMIT_DOUBLE_TYPE_PRESERVATION, &json);
  return json;
}

}  // namespace ui
