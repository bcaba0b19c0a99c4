// Copyright (c) The qv authors.
// Value tree <-> JSON text held in a string.

#ifndef BASE_JSON_JSON_STRING_VALUE_SERIALIZER_H_
#define BASE_JSON_JSON_STRING_VALUE_SERIALIZER_H_

#include <memory>
#include <string>
#include <string_view>

namespace base {

class Value;

class JSONStringValueSerializer {
 public:
  // |json_string| must outlive the serializer.
  explicit JSONStringValueSerializer(std::string* json_string);
  ~JSONStringValueSerializer();

  bool Serialize(const Value& root);
  // Skips binary values instead of failing.
  bool SerializeAndOmitBinaryValues(const Value& root);

  void set_pretty_print(bool new_value) { pretty_print_ = new_value; }
  bool pretty_print() const { return pretty_print_; }

 private:
  bool SerializeInternal(const Value& root, bool omit_binary_values);

  std::string* json_string_;
  bool pretty_print_;
};

class JSONStringValueDeserializer {
 public:
  // |json_string| must outlive the deserializer.
  explicit JSONStringValueDeserializer(std::string_view json_string);
  ~JSONStringValueDeserializer();

  // Null on failure, with the reader's code and formatted message
  // ("Line: L, column: C, ...") in the non-null out parameters.
  std::unique_ptr<Value> Deserialize(int* error_code,
                                     std::string* error_message);

  void set_allow_trailing_comma(bool new_value) {
    allow_trailing_comma_ = new_value;
  }

 private:
  std::string_view json_string_;
  bool allow_trailing_comma_;
};

}  // namespace base

#endif  // BASE_JSON_JSON_STRING_VALUE_SERIALIZER_H_
