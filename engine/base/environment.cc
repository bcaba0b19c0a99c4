// Copyright (c) The qv authors.

#include "base/environment.h"

#include <stdlib.h>

namespace base {

namespace env_vars {
const char kHome[] = "HOME";
}  // namespace env_vars

namespace {

bool IsValidName(std::string_view name) {
  return !name.empty() && name.find('=') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

class EnvironmentImpl : public Environment {
 public:
  bool GetVar(std::string_view variable_name, std::string* result) override {
    if (result)
      result->clear();
    if (!IsValidName(variable_name))
      return false;
    const char* value = getenv(std::string(variable_name).c_str());
    if (!value)
      return false;
    if (result)
      *result = value;
    return true;
  }

  bool SetVar(std::string_view variable_name,
              const std::string& new_value) override {
    if (!IsValidName(variable_name))
      return false;
    return setenv(std::string(variable_name).c_str(), new_value.c_str(), 1) ==
           0;
  }

  bool UnSetVar(std::string_view variable_name) override {
    if (!IsValidName(variable_name))
      return false;
    return unsetenv(std::string(variable_name).c_str()) == 0;
  }
};

}  // namespace

Environment::~Environment() = default;

// static
std::unique_ptr<Environment> Environment::Create() {
  return std::make_unique<EnvironmentImpl>();
}

bool Environment::HasVar(std::string_view variable_name) {
  return GetVar(variable_name, nullptr);
}

}  // namespace base
