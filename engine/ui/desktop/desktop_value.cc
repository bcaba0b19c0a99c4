#include "ui/desktop/desktop_value.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace ui {

DesktopValue::DesktopValue(bool value) : type_(Type::kBool), bool_(value) {}
DesktopValue::DesktopValue(int value) : type_(Type::kInt), int_(value) {}
DesktopValue::DesktopValue(int64_t value) : type_(Type::kInt), int_(value) {}
DesktopValue::DesktopValue(uint64_t value) {
  if (value <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
    type_ = Type::kInt;
    int_ = static_cast<int64_t>(value);
  } else {
    type_ = Type::kDouble;
    double_ = static_cast<double>(value);
  }
}
DesktopValue::DesktopValue(double value)
    : type_(Type::kDouble), double_(value) {}
DesktopValue::DesktopValue(const char* value)
    : type_(Type::kString), string_(value ? value : "") {}
DesktopValue::DesktopValue(std::string value)
    : type_(Type::kString), string_(std::move(value)) {}

DesktopValue DesktopValue::List() {
  DesktopValue v;
  v.type_ = Type::kList;
  return v;
}

DesktopValue DesktopValue::Object() {
  DesktopValue v;
  v.type_ = Type::kObject;
  return v;
}

bool DesktopValue::GetBool(bool fallback) const {
  return type_ == Type::kBool ? bool_ : fallback;
}

int64_t DesktopValue::GetInt(int64_t fallback) const {
  if (type_ == Type::kInt)
    return int_;
  if (type_ == Type::kDouble && std::isfinite(double_) &&
      double_ == std::floor(double_) && std::fabs(double_) < 9.2e18) {
    return static_cast<int64_t>(double_);
  }
  return fallback;
}

double DesktopValue::GetDouble(double fallback) const {
  if (type_ == Type::kInt)
    return static_cast<double>(int_);
  if (type_ == Type::kDouble)
    return double_;
  return fallback;
}

const std::string& DesktopValue::GetString() const {
  static const std::string* const kEmpty = new std::string();
  return type_ == Type::kString ? string_ : *kEmpty;
}

DesktopValue& DesktopValue::Append(DesktopValue value) {
  if (type_ != Type::kList) {
    *this = List();
  }
  items_.push_back(std::move(value));
  return items_.back();
}

DesktopValue& DesktopValue::Set(const std::string& key, DesktopValue value) {
  if (type_ != Type::kObject)
    *this = Object();
  for (Member& member : members_) {
    if (member.first == key) {
      member.second = std::move(value);
      return member.second;
    }
  }
  members_.emplace_back(key, std::move(value));
  return members_.back().second;
}

const DesktopValue* DesktopValue::Find(const std::string& key) const {
  if (type_ != Type::kObject)
    return nullptr;
  for (const Member& member : members_) {
    if (member.first == key)
      return &member.second;
  }
  return nullptr;
}

bool DesktopValue::Equals(const DesktopValue& other) const {
  if (is_number() && other.is_number()) {
    if (is_int() && other.is_int())
      return int_ == other.int_;
    return GetDouble() == other.GetDouble();
  }
  if (type_ != other.type_)
    return false;
  switch (type_) {
    case Type::kNull:
      return true;
    case Type::kBool:
      return bool_ == other.bool_;
    case Type::kString:
      return string_ == other.string_;
    case Type::kList:
      if (items_.size() != other.items_.size())
        return false;
      for (size_t i = 0; i < items_.size(); ++i) {
        if (!items_[i].Equals(other.items_[i]))
          return false;
      }
      return true;
    case Type::kObject:
      if (members_.size() != other.members_.size())
        return false;
      for (const Member& member : members_) {
        const DesktopValue* theirs = other.Find(member.first);
        if (!theirs || !member.second.Equals(*theirs))
          return false;
      }
      return true;
    default:
      return false;
  }
}

void AppendJsonString(const std::string& text, std::string* out) {
  out->push_back('"');
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out->append("\\\"");
        break;
      case '\\':
        out->append("\\\\");
        break;
      case '\n':
        out->append("\\n");
        break;
      case '\r':
        out->append("\\r");
        break;
      case '\t':
        out->append("\\t");
        break;
      case '\b':
        out->append("\\b");
        break;
      case '\f':
        out->append("\\f");
        break;
      default:
        if (c < 0x20 || c == 0x7f) {
          char buf[8];
          snprintf(buf, sizeof(buf), "\\u%04x", c);
          out->append(buf);
        } else {
          out->push_back(static_cast<char>(c));
        }
    }
  }
  out->push_back('"');
}

std::string DesktopValue::ToJson() const {
  std::string out;
  AppendJson(&out);
  return out;
}

void DesktopValue::AppendJson(std::string* out) const {
  switch (type_) {
    case Type::kNull:
      out->append("null");
      break;
    case Type::kBool:
      out->append(bool_ ? "true" : "false");
      break;
    case Type::kInt:
      out->append(std::to_string(int_));
      break;
    case Type::kDouble: {
      if (!std::isfinite(double_)) {
        out->append("null");
        break;
      }
      char buf[32];
      snprintf(buf, sizeof(buf), "%.17g", double_);
      // Prefer the shortest text that reads back to the same double.
      for (int precision = 1; precision <= 17; ++precision) {
        char shorter[32];
        snprintf(shorter, sizeof(shorter), "%.*g", precision, double_);
        if (strtod(shorter, nullptr) == double_) {
          snprintf(buf, sizeof(buf), "%s", shorter);
          break;
        }
      }
      out->append(buf);
      break;
    }
    case Type::kString:
      AppendJsonString(string_, out);
      break;
    case Type::kList:
      out->push_back('[');
      for (size_t i = 0; i < items_.size(); ++i) {
        if (i)
          out->push_back(',');
        items_[i].AppendJson(out);
      }
      out->push_back(']');
      break;
    case Type::kObject:
      out->push_back('{');
      for (size_t i = 0; i < members_.size(); ++i) {
        if (i)
          out->push_back(',');
        AppendJsonString(members_[i].first, out);
        out->push_back(':');
        members_[i].second.AppendJson(out);
      }
      out->push_back('}');
      break;
  }
}

namespace {

constexpr int kMaxDepth = 64;

class Parser {
 public:
  explicit Parser(const std::string& text) : text_(text) {}

  bool Parse(DesktopValue* out, std::string* error) {
    bool ok = SkipSpace() && ParseValue(out, 0) && SkipSpace();
    if (ok && pos_ != text_.size())
      ok = Fail("unexpected data after the root value");
    if (!ok && error)
      *error = error_;
    return ok;
  }

 private:
  bool Fail(const char* message) {
    if (error_.empty()) {
      int line = 1, column = 1;
      for (size_t i = 0; i < pos_ && i < text_.size(); ++i) {
        if (text_[i] == '\n') {
          ++line;
          column = 1;
        } else {
          ++column;
        }
      }
      error_ = "line " + std::to_string(line) + ", column " +
               std::to_string(column) + ": " + message;
    }
    return false;
  }

  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

  bool SkipSpace() {
    while (!AtEnd()) {
      char c = text_[pos_];
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
        ++pos_;
      } else if (c == '/' && pos_ + 1 < text_.size() &&
                 text_[pos_ + 1] == '/') {
        while (!AtEnd() && text_[pos_] != '\n')
          ++pos_;
      } else if (c == '/' && pos_ + 1 < text_.size() &&
                 text_[pos_ + 1] == '*') {
        size_t end = text_.find("*/", pos_ + 2);
        if (end == std::string::npos)
          return Fail("unterminated comment");
        pos_ = end + 2;
      } else {
        break;
      }
    }
    return true;
  }

  bool ParseValue(DesktopValue* out, int depth) {
    if (depth > kMaxDepth)
      return Fail("too much nesting");
    char c = Peek();
    if (c == '{')
      return ParseObject(out, depth);
    if (c == '[')
      return ParseList(out, depth);
    if (c == '"') {
      std::string s;
      if (!ParseString(&s))
        return false;
      *out = DesktopValue(std::move(s));
      return true;
    }
    if (c == '-' || (c >= '0' && c <= '9'))
      return ParseNumber(out);
    if (text_.compare(pos_, 4, "true") == 0) {
      pos_ += 4;
      *out = DesktopValue(true);
      return true;
    }
    if (text_.compare(pos_, 5, "false") == 0) {
      pos_ += 5;
      *out = DesktopValue(false);
      return true;
    }
    if (text_.compare(pos_, 4, "null") == 0) {
      pos_ += 4;
      *out = DesktopValue();
      return true;
    }
    return Fail(AtEnd() ? "unexpected end of input" : "unexpected token");
  }

  bool ParseObject(DesktopValue* out, int depth) {
    ++pos_;
    *out = DesktopValue::Object();
    if (!SkipSpace())
      return false;
    if (Peek() == '}') {
      ++pos_;
      return true;
    }
    while (true) {
      if (Peek() != '"')
        return Fail("object keys must be quoted strings");
      std::string key;
      if (!ParseString(&key) || !SkipSpace())
        return false;
      if (Peek() != ':')
        return Fail("expected ':'");
      ++pos_;
      DesktopValue value;
      if (!SkipSpace() || !ParseValue(&value, depth + 1) || !SkipSpace())
        return false;
      out->Set(key, std::move(value));
      if (Peek() == ',') {
        ++pos_;
        if (!SkipSpace())
          return false;
        if (Peek() == '}')
          return Fail("trailing comma");
        continue;
      }
      if (Peek() == '}') {
        ++pos_;
        return true;
      }
      return Fail("expected ',' or '}'");
    }
  }

  bool ParseList(DesktopValue* out, int depth) {
    ++pos_;
    *out = DesktopValue::List();
    if (!SkipSpace())
      return false;
    if (Peek() == ']') {
      ++pos_;
      return true;
    }
    while (true) {
      DesktopValue value;
      if (!ParseValue(&value, depth + 1) || !SkipSpace())
        return false;
      out->Append(std::move(value));
      if (Peek() == ',') {
        ++pos_;
        if (!SkipSpace())
          return false;
        if (Peek() == ']')
          return Fail("trailing comma");
        continue;
      }
      if (Peek() == ']') {
        ++pos_;
        return true;
      }
      return Fail("expected ',' or ']'");
    }
  }

  static void AppendUtf8(uint32_t code, std::string* out) {
    if (code < 0x80) {
      out->push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      out->push_back(static_cast<char>(0xC0 | (code >> 6)));
      out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      out->push_back(static_cast<char>(0xE0 | (code >> 12)));
      out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      out->push_back(static_cast<char>(0xF0 | (code >> 18)));
      out->push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }

  bool ReadHex4(uint32_t* code) {
    if (pos_ + 4 > text_.size())
      return Fail("invalid escape sequence");
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      char c = text_[pos_ + i];
      value <<= 4;
      if (c >= '0' && c <= '9')
        value |= c - '0';
      else if (c >= 'a' && c <= 'f')
        value |= c - 'a' + 10;
      else if (c >= 'A' && c <= 'F')
        value |= c - 'A' + 10;
      else
        return Fail("invalid escape sequence");
    }
    pos_ += 4;
    *code = value;
    return true;
  }

  bool ParseString(std::string* out) {
    ++pos_;  // Opening quote.
    while (true) {
      if (AtEnd())
        return Fail("unterminated string");
      unsigned char c = text_[pos_];
      if (c == '"') {
        ++pos_;
        return true;
      }
      if (c < 0x20)
        return Fail("control character in string");
      if (c != '\\') {
        out->push_back(static_cast<char>(c));
        ++pos_;
        continue;
      }
      ++pos_;
      if (AtEnd())
        return Fail("invalid escape sequence");
      char e = text_[pos_++];
      switch (e) {
        case '"':
        case '\\':
        case '/':
          out->push_back(e);
          break;
        case 'b':
          out->push_back('\b');
          break;
        case 'f':
          out->push_back('\f');
          break;
        case 'n':
          out->push_back('\n');
          break;
        case 'r':
          out->push_back('\r');
          break;
        case 't':
          out->push_back('\t');
          break;
        case 'u': {
          uint32_t code = 0;
          if (!ReadHex4(&code))
            return false;
          if (code >= 0xD800 && code <= 0xDBFF) {
            uint32_t low = 0;
            if (text_.compare(pos_, 2, "\\u") != 0)
              return Fail("invalid escape sequence");
            pos_ += 2;
            if (!ReadHex4(&low))
              return false;
            if (low < 0xDC00 || low > 0xDFFF)
              return Fail("invalid escape sequence");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          } else if (code >= 0xDC00 && code <= 0xDFFF) {
            return Fail("invalid escape sequence");
          }
          AppendUtf8(code, out);
          break;
        }
        default:
          --pos_;
          return Fail("invalid escape sequence");
      }
    }
  }

  bool ParseNumber(DesktopValue* out) {
    size_t start = pos_;
    if (Peek() == '-')
      ++pos_;
    if (!(Peek() >= '0' && Peek() <= '9'))
      return Fail("invalid number");
    if (Peek() == '0' && pos_ + 1 < text_.size() && text_[pos_ + 1] >= '0' &&
        text_[pos_ + 1] <= '9') {
      return Fail("invalid number");
    }
    bool integral = true;
    while (Peek() >= '0' && Peek() <= '9')
      ++pos_;
    if (Peek() == '.') {
      integral = false;
      ++pos_;
      if (!(Peek() >= '0' && Peek() <= '9'))
        return Fail("invalid number");
      while (Peek() >= '0' && Peek() <= '9')
        ++pos_;
    }
    if (Peek() == 'e' || Peek() == 'E') {
      integral = false;
      ++pos_;
      if (Peek() == '+' || Peek() == '-')
        ++pos_;
      if (!(Peek() >= '0' && Peek() <= '9'))
        return Fail("invalid number");
      while (Peek() >= '0' && Peek() <= '9')
        ++pos_;
    }
    std::string number = text_.substr(start, pos_ - start);
    if (integral) {
      errno = 0;
      char* end = nullptr;
      long long value = strtoll(number.c_str(), &end, 10);
      if (errno == 0 && end && *end == '\0') {
        *out = DesktopValue(static_cast<int64_t>(value));
        return true;
      }
    }
    *out = DesktopValue(strtod(number.c_str(), nullptr));
    return true;
  }

  const std::string& text_;
  size_t pos_ = 0;
  std::string error_;
};

}  // namespace

bool ParseDesktopJson(const std::string& text,
                      DesktopValue* out,
                      std::string* error) {
  DesktopValue value;
  Parser parser(text);
  if (!parser.Parse(&value, error))
    return false;
  *out = std::move(value);
  return true;
}

}  // namespace ui
