// A small JSON-shaped value used for the desktop's event records and the
// driver's rule files. Objects keep their keys in insertion order so journal
// lines read in the order the fields were added.

#ifndef UI_DESKTOP_DESKTOP_VALUE_H_
#define UI_DESKTOP_DESKTOP_VALUE_H_

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ui {

class DesktopValue {
 public:
  enum class Type { kNull, kBool, kInt, kDouble, kString, kList, kObject };

  DesktopValue() = default;
  DesktopValue(bool value);         // NOLINT
  DesktopValue(int value);          // NOLINT
  DesktopValue(int64_t value);      // NOLINT
  DesktopValue(uint64_t value);     // NOLINT
  DesktopValue(double value);       // NOLINT
  DesktopValue(const char* value);  // NOLINT
  DesktopValue(std::string value);  // NOLINT
  static DesktopValue List();
  static DesktopValue Object();

  Type type() const { return type_; }
  bool is_null() const { return type_ == Type::kNull; }
  bool is_bool() const { return type_ == Type::kBool; }
  bool is_number() const {
    return type_ == Type::kInt || type_ == Type::kDouble;
  }
  bool is_int() const { return type_ == Type::kInt; }
  bool is_string() const { return type_ == Type::kString; }
  bool is_list() const { return type_ == Type::kList; }
  bool is_object() const { return type_ == Type::kObject; }

  bool GetBool(bool fallback = false) const;
  // Doubles with an integral value count as integers.
  int64_t GetInt(int64_t fallback = 0) const;
  double GetDouble(double fallback = 0) const;
  const std::string& GetString() const;  // "" unless a string.

  // Lists.
  const std::vector<DesktopValue>& items() const { return items_; }
  DesktopValue& Append(DesktopValue value);

  // Objects. Set() replaces an existing key in place.
  using Member = std::pair<std::string, DesktopValue>;
  const std::vector<Member>& members() const { return members_; }
  DesktopValue& Set(const std::string& key, DesktopValue value);
  const DesktopValue* Find(const std::string& key) const;
  bool Has(const std::string& key) const { return Find(key) != nullptr; }

  // Numbers compare by value whatever their storage; objects by members in
  // any order.
  bool Equals(const DesktopValue& other) const;

  // Compact JSON; non-finite doubles are written as null.
  std::string ToJson() const;

 private:
  void AppendJson(std::string* out) const;

  Type type_ = Type::kNull;
  bool bool_ = false;
  int64_t int_ = 0;
  double double_ = 0;
  std::string string_;
  std::vector<DesktopValue> items_;
  std::vector<Member> members_;
};

// Strict JSON (plus // and /* */ comments, which hand-written driver files
// like to have). On failure returns false and fills |error| with
// "line L, column C: message". Nesting is limited to 64 levels.
bool ParseDesktopJson(const std::string& text,
                      DesktopValue* out,
                      std::string* error);

// Appends |text| as a quoted JSON string.
void AppendJsonString(const std::string& text, std::string* out);

}  // namespace ui

#endif  // UI_DESKTOP_DESKTOP_VALUE_H_
