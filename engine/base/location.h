// Copyright (c) The qv authors.
// Where a task or callback was created: FROM_HERE records the function, file
// and line so that task traces and logs can name their origin.

#ifndef BASE_LOCATION_H_
#define BASE_LOCATION_H_

#include <string>

namespace tracked_objects {

class Location {
 public:
  // The strings must outlive the Location; FROM_HERE passes literals.
  Location(const char* function_name,
           const char* file_name,
           int line_number,
           const void* program_counter = nullptr)
      : function_name_(function_name),
        file_name_(file_name),
        line_number_(line_number),
        program_counter_(program_counter) {}
  Location() : Location("Unknown", "Unknown", -1) {}

  const char* function_name() const { return function_name_; }
  const char* file_name() const { return file_name_; }
  int line_number() const { return line_number_; }
  const void* program_counter() const { return program_counter_; }

  // "function@file:line".
  std::string ToString() const {
    return std::string(function_name_) + "@" + file_name_ + ":" +
           std::to_string(line_number_);
  }

  bool operator==(const Location& other) const {
    return line_number_ == other.line_number_ &&
           std::string(file_name_) == other.file_name_ &&
           std::string(function_name_) == other.function_name_;
  }

 private:
  const char* function_name_;
  const char* file_name_;
  int line_number_;
  const void* program_counter_;
};

}  // namespace tracked_objects

#define FROM_HERE FROM_HERE_WITH_EXPLICIT_FUNCTION(__func__)
#define FROM_HERE_WITH_EXPLICIT_FUNCTION(function_name) \
  ::tracked_objects::Location(function_name, __FILE__, __LINE__)

#endif  // BASE_LOCATION_H_
