// Copyright (c) The qv authors.
// Value tree <-> JSON file.

#ifndef BASE_JSON_JSON_FILE_VALUE_SERIALIZER_H_
#define BASE_JSON_JSON_FILE_VALUE_SERIALIZER_H_

#include <memory>
#include <string>

#include "base/files/file_path.h"

namespace base {

class Value;

class JSONFileValueSerializer {
 public:
  explicit JSONFileValueSerializer(const FilePath& json_file_path);
  ~JSONFileValueSerializer();

  // Writes pretty-printed JSON, replacing the file.
  bool Serialize(const Value& root);
  bool SerializeAndOmitBinaryValues(const Value& root);

 private:
  bool SerializeInternal(const Value& root, bool omit_binary_values);

  FilePath json_file_path_;
};

class JSONFileValueDeserializer {
 public:
  // Codes beyond the reader's, for failures to read the file.
  enum JsonFileError {
    JSON_NO_ERROR = 0,
    JSON_ACCESS_DENIED = 1000,
    JSON_CANNOT_READ_FILE,
    JSON_FILE_LOCKED,
    JSON_NO_SUCH_FILE
  };

  static const char kAccessDenied[];
  static const char kCannotReadFile[];
  static const char kFileLocked[];
  static const char kNoSuchFile[];

  explicit JSONFileValueDeserializer(const FilePath& json_file_path);
  ~JSONFileValueDeserializer();

  // Null on failure. |error_code| gets a JsonFileError or the reader's code;
  // |error_message| "File doesn't exist." and so on, or the reader's
  // formatted message.
  std::unique_ptr<Value> Deserialize(int* error_code,
                                     std::string* error_message);

  // The message for a JsonFileError code ("" for others).
  static const char* GetErrorMessageForCode(int error_code);

  void set_allow_trailing_comma(bool new_value) {
    allow_trailing_comma_ = new_value;
  }

  // Bytes read by the last Deserialize().
  size_t get_last_read_size() const { return last_read_size_; }

 private:
  int ReadFileToString(std::string* json_string);

  FilePath json_file_path_;
  bool allow_trailing_comma_;
  size_t last_read_size_;
};

}  // namespace base

#endif  // BASE_JSON_JSON_FILE_VALUE_SERIALIZER_H_
