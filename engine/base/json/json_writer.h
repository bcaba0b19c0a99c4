// Copyright (c) The qv authors.
// JSONWriter: the value tree as JSON text. Doubles keep a decimal point
// ("1.0") so they read back as doubles, unless
// OPTIONS_OMIT_DOUBLE_TYPE_PRESERVATION is set. Pretty printing indents by
// three spaces and ends with a line feed. Non-finite doubles, which JSON
// cannot express, are written as null.

#ifndef BASE_JSON_JSON_WRITER_H_
#define BASE_JSON_JSON_WRITER_H_

#include <stddef.h>

#include <string>

namespace base {

class Value;

class JSONWriter {
 public:
  enum Options {
    // Binary values are skipped (in a dictionary, with their key) instead of
    // failing the write.
    OPTIONS_OMIT_BINARY_VALUES = 1 << 0,
    // Integral doubles are written as integers ("1" instead of "1.0").
    OPTIONS_OMIT_DOUBLE_TYPE_PRESERVATION = 1 << 1,
    OPTIONS_PRETTY_PRINT = 1 << 2,
  };

  // False (with |*json| holding what was written) when |node| holds a
  // binary value.
  static bool Write(const Value& node, std::string* json);
  static bool WriteWithOptions(const Value& node,
                               int options,
                               std::string* json);

 private:
  JSONWriter(int options, std::string* json);
  bool BuildJSONString(const Value& node, size_t depth);
  void IndentLine(size_t depth);

  bool omit_binary_values_;
  bool omit_double_type_preservation_;
  bool pretty_print_;
  std::string* json_string_;
};

}  // namespace base

#endif  // BASE_JSON_JSON_WRITER_H_
