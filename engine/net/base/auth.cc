// Copyright (c) The qv authors.

#include "net/base/auth.h"

namespace net {

AuthChallengeInfo::AuthChallengeInfo() = default;
AuthChallengeInfo::~AuthChallengeInfo() = default;

bool AuthChallengeInfo::Equals(const AuthChallengeInfo& other) const {
  return is_proxy == other.is_proxy && challenger.Equals(other.challenger) &&
         scheme == other.scheme && realm == other.realm;
}

void AuthCredentials::Zap() {
  // Overwrite before dropping so the secret does not linger in freed memory.
  for (auto& c : password_)
    c = 0;
  username_.clear();
  password_.clear();
}

}  // namespace net
