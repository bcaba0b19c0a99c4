// Copyright (c) The qv authors.

#include "base/json/json_writer.h"

#include <cmath>
#include <limits>

#include "base/json/string_escape.h"
#include "base/strings/string_number_conversions.h"
#include "base/values.h"

namespace base {

namespace {
// Walks a value tree recursively and appends its JSON text to the caller's string. The static
// entry points empty that string and run a short-lived writer over the root; lists and
// dictionaries call back into BuildJSONString() for their children. A binary value that is not
// omitted makes the result false, but the walk goes on, so the text after a failure is incomplete
// rather than empty.
const char kPrettyPrintLineEnding[] = "\n";
}  // namespace

// static
bool JSONWriter::Write(const Value& node, std::string* json) {
  return WriteWithOptions(node, 0, json);
}

// static
bool JSONWriter::WriteWithOptions(const Value& node,
                                  int options,
                                  std::string* json) {
  // The old contents are gone even if the write then fails.
  json->clear();
  JSONWriter writer(options, json);
  bool result = writer.BuildJSONString(node, 0U);
  // Added whatever the result, so failed pretty output ends with a line ending too.
  if (writer.pretty_print_)
    json->append(kPrettyPrintLineEnding);
  return result;
}

JSONWriter::JSONWriter(int options, std::string* json)
    : omit_binary_values_((options & OPTIONS_OMIT_BINARY_VALUES) != 0),
      omit_double_type_preservation_(
          (options & OPTIONS_OMIT_DOUBLE_TYPE_PRESERVATION) != 0),
      pretty_print_((options & OPTIONS_PRETTY_PRINT) != 0),
      json_string_(json) {}

// |depth| counts the enclosing dictionaries and serves only for indentation. Lists pass it on
// unchanged because their items stay on one line.
bool JSONWriter::BuildJSONString(const Value& node, size_t depth) {
  switch (node.GetType()) {
    case Value::TYPE_NULL:
      json_string_->append("null");
      return true;

    case Value::TYPE_BOOLEAN: {
      bool value = false;
      node.GetAsBoolean(&value);
      json_string_->append(value ? "true" : "false");
      return true;
    }

    case Value::TYPE_INTEGER: {
      int value = 0;
      node.GetAsInteger(&value);
      json_string_->append(IntToString(value));
      return true;
    }

    case Value::TYPE_DOUBLE: {
      double value = 0;
      node.GetAsDouble(&value);
      if (!std::isfinite(value)) {
        json_string_->append("null");
        return true;
      }
      // With the option set, 3.0 is written as "3", while 3.5 differs from its floor and takes the
      // general path below.
      if (omit_double_type_preservation_ &&
          value <= static_cast<double>(std::numeric_limits<int64_t>::max()) &&
          value >= static_cast<double>(std::numeric_limits<int64_t>::min()) &&
          std::floor(value) == value) {
        json_string_->append(Int64ToString(static_cast<int64_t>(value)));
        return true;
      }
      // The number text is then adjusted in two steps: "5" becomes "5.0", and "-.5" becomes
      // "-0.5". Text with an exponent already counts as a double and gets no ".0".
      std::string real = DoubleToString(value);
      // Keep a decimal point so the text reads back as a double.
      if (real.find_first_of(".eE") == std::string::npos)
        real.append(".0");
      // JSON needs a digit before the point: "0.5", not ".5".
      if (real[0] == '.')
        real.insert(0, "0");
      else if (real.size() > 1 && real[0] == '-' && real[1] == '.')
        real.insert(1, "0");
      json_string_->append(real);
      return true;
    }

    case Value::TYPE_STRING: {
      std::string value;
      node.GetAsString(&value);
      // The return value is ignored: a string with invalid UTF-8 is written with replacement
      // characters and does not fail the write.
      EscapeJSONString(value, true, json_string_);
      return true;
    }

    case Value::TYPE_LIST: {
      json_string_->push_back('[');
      if (pretty_print_)
        json_string_->push_back(' ');

      const ListValue* list = nullptr;
      node.GetAsList(&list);
      // Tracks output rather than position, so that a skipped binary value leaves no stray comma:
      // 1, binary, 2 gives "[1,2]" when binaries are omitted.
      bool first_value_has_been_output = false;
      bool result = true;
      for (const auto& value : *list) {
        if (omit_binary_values_ && value->IsType(Value::TYPE_BINARY))
          continue;
        if (first_value_has_been_output) {
          json_string_->push_back(',');
          if (pretty_print_)
            json_string_->push_back(' ');
        }
        // A failed child is remembered but does not stop the loop. Its comma is already written,
        // so 1, binary, 2 without omission gives "[1,,2]" and false; the text is not usable JSON
        // then.
        if (!BuildJSONString(*value, depth))
          result = false;
        first_value_has_been_output = true;
      }

      if (pretty_print_)
        json_string_->push_back(' ');
      json_string_->push_back(']');
      return result;
    }

    case Value::TYPE_DICTIONARY: {
      json_string_->push_back('{');
      if (pretty_print_)
        json_string_->append(kPrettyPrintLineEnding);

      const DictionaryValue* dict = nullptr;
      node.GetAsDictionary(&dict);
      bool first_value_has_been_output = false;
      bool result = true;
      for (DictionaryValue::Iterator itr(*dict); !itr.IsAtEnd();
           itr.Advance()) {
        // Tested before the key is written, since a key without a value would break the object.
        if (omit_binary_values_ && itr.value().IsType(Value::TYPE_BINARY))
          continue;
        if (first_value_has_been_output) {
          json_string_->push_back(',');
          if (pretty_print_)
            json_string_->append(kPrettyPrintLineEnding);
        }
        // Keys sit one level deeper than their braces: three spaces in the root dictionary, six in
        // one nested directly inside it.
        if (pretty_print_)
          IndentLine(depth + 1U);
        EscapeJSONString(itr.key(), true, json_string_);
        json_string_->push_back(':');
        if (pretty_print_)
          json_string_->push_back(' ');
        if (!BuildJSONString(itr.value(), depth + 1U))
          result = false;
        first_value_has_been_output = true;
      }

      if (pretty_print_) {
        // Written for an empty dictionary as well, which therefore prints as an opening brace, two
        // line endings and a closing brace.
        json_string_->append(kPrettyPrintLineEnding);
        IndentLine(depth);
      }
      json_string_->push_back('}');
      return result;
    }

    case Value::TYPE_BINARY:
      // Only reached when binary values are not omitted.
      return false;
  }
  return false;
}

void JSONWriter::IndentLine(size_t depth) {
  json_string_->append(depth * 3U, ' ');
}

}  // namespace base
