// Copyright (c) The qv authors.
// Environment: the process environment variables.

#ifndef BASE_ENVIRONMENT_H_
#define BASE_ENVIRONMENT_H_

#include <memory>
#include <string>
#include <string_view>

namespace base {

namespace env_vars {
extern const char kHome[];
}  // namespace env_vars

class Environment {
 public:
  virtual ~Environment();

  static std::unique_ptr<Environment> Create();

  // False when the variable is not set (|*result| is then left empty).
  virtual bool GetVar(std::string_view variable_name, std::string* result) = 0;
  virtual bool HasVar(std::string_view variable_name);
  // False for a name that is empty or holds "=".
  virtual bool SetVar(std::string_view variable_name,
                      const std::string& new_value) = 0;
  virtual bool UnSetVar(std::string_view variable_name) = 0;
};

}  // namespace base

#endif  // BASE_ENVIRONMENT_H_
