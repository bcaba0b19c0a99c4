// Copyright (c) The qv authors.
// A set of component changes for GURL::ReplaceComponents(). Each component is
// left alone, set to a new text, or cleared. The texts are copied, so the
// caller's strings need not outlive the object.

#ifndef URL_URL_REPLACEMENTS_H_
#define URL_URL_REPLACEMENTS_H_

#include <string>

namespace url {

class Replacements {
 public:
  struct Field {
    bool overridden = false;
    bool present = false;  // False when overridden by a Clear*().
    std::string value;
  };

  Replacements();
  ~Replacements();

  void SetSchemeStr(const std::string& s) { Set(&scheme_, s); }
  void SetUsernameStr(const std::string& s) { Set(&username_, s); }
  void ClearUsername() { Clear(&username_); }
  void SetPasswordStr(const std::string& s) { Set(&password_, s); }
  void ClearPassword() { Clear(&password_); }
  void SetHostStr(const std::string& s) { Set(&host_, s); }
  void ClearHost() { Clear(&host_); }
  void SetPortStr(const std::string& s) { Set(&port_, s); }
  void ClearPort() { Clear(&port_); }
  void SetPathStr(const std::string& s) { Set(&path_, s); }
  void ClearPath() { Clear(&path_); }
  void SetQueryStr(const std::string& s) { Set(&query_, s); }
  void ClearQuery() { Clear(&query_); }
  void SetRefStr(const std::string& s) { Set(&ref_, s); }
  void ClearRef() { Clear(&ref_); }

  const Field& scheme() const { return scheme_; }
  const Field& username() const { return username_; }
  const Field& password() const { return password_; }
  const Field& host() const { return host_; }
  const Field& port() const { return port_; }
  const Field& path() const { return path_; }
  const Field& query() const { return query_; }
  const Field& ref() const { return ref_; }

 private:
  static void Set(Field* field, const std::string& value) {
    field->overridden = true;
    field->present = true;
    field->value = value;
  }
  static void Clear(Field* field) {
    field->overridden = true;
    field->present = false;
    field->value.clear();
  }

  Field scheme_;
  Field username_;
  Field password_;
  Field host_;
  Field port_;
  Field path_;
  Field query_;
  Field ref_;
};

}  // namespace url

#endif  // URL_URL_REPLACEMENTS_H_
