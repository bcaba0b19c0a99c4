// Copyright (c) The qv authors.

#include "base/json/json_string_value_serializer.h"

#include "base/json/json_reader.h"
#include "base/json/json_writer.h"
#include "base/values.h"

namespace base {

// Binds the static JSON writer and reader to a string given at construction. The serializer turns
// its settings into option bits and has the writer fill the caller's string, while the
// deserializer parses a view of text it does not own. Settings are read at each call, so a setter
// affects only the calls made after it.
JSONStringValueSerializer::JSONStringValueSerializer(std::string* json_string)
    : json_string_(json_string), pretty_print_(false) {}

JSONStringValueSerializer::~JSONStringValueSerializer() = default;

bool JSONStringValueSerializer::Serialize(const Value& root) {
  return SerializeInternal(root, false);
}

bool JSONStringValueSerializer::SerializeAndOmitBinaryValues(
    const Value& root) {
  return SerializeInternal(root, true);
}

bool JSONStringValueSerializer::SerializeInternal(const Value& root,
                                                  bool omit_binary_values) {
  // The writer clears its target through this pointer before anything else, so a null one has to
  // be turned into a failure here.
  if (!json_string_)
    return false;
  // Each setting adds its own bit: omitting binary values while pretty printing gives 1 | 4 = 5.
  int options = 0;
  if (omit_binary_values)
    options |= JSONWriter::OPTIONS_OMIT_BINARY_VALUES;
  if (pretty_print_)
    options |= JSONWriter::OPTIONS_PRETTY_PRINT;
  return JSONWriter::WriteWithOptions(root, options, json_string_);
}

JSONStringValueDeserializer::JSONStringValueDeserializer(
    std::string_view json_string)
    : json_string_(json_string), allow_trailing_comma_(false) {}

JSONStringValueDeserializer::~JSONStringValueDeserializer() = default;

std::unique_ptr<Value> JSONStringValueDeserializer::Deserialize(
    int* error_code,
    std::string* error_message) {
  return JSONReader::ReadAndReturnError(
      json_string_,
      allow_trailing_comma_ ? JSON_ALLOW_TRAILING_COMMAS : JSON_PARSE_RFC,
      error_code, error_message);
}

}  // namespace base
