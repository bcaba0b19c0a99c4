// Copyright (c) The qv authors.

#include "ipc/ipc_message_utils.h"

#include <stdio.h>

namespace IPC {

namespace {

// Strings in logs are cut so that a large payload does not flood the log.
constexpr size_t kMaxLoggedChars = 256;

}  // namespace

void ParamTraits<float>::Log(const param_type& p, std::string* l) {
  char buf[32];
  snprintf(buf, sizeof(buf), "%g", static_cast<double>(p));
  l->append(buf);
}

void ParamTraits<double>::Log(const param_type& p, std::string* l) {
  char buf[32];
  snprintf(buf, sizeof(buf), "%g", p);
  l->append(buf);
}

void ParamTraits<std::string>::Log(const param_type& p, std::string* l) {
  l->append(p, 0, kMaxLoggedChars);
  if (p.size() > kMaxLoggedChars)
    l->append("...");
}

void ParamTraits<std::u16string>::Log(const param_type& p, std::string* l) {
  // Log as ASCII where possible; other code units as '?'.
  size_t n = std::min(p.size(), kMaxLoggedChars);
  for (size_t i = 0; i < n; ++i)
    l->push_back(p[i] < 0x80 ? static_cast<char>(p[i]) : '?');
  if (p.size() > kMaxLoggedChars)
    l->append("...");
}

}  // namespace IPC
