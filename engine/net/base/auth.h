// Copyright (c) The qv authors.
// An authentication challenge as the user is shown it, and the answer.

#ifndef NET_BASE_AUTH_H_
#define NET_BASE_AUTH_H_

#include <string>

#include "base/memory/ref_counted.h"
#include "base/strings/string16.h"
#include "net/base/host_port_pair.h"

namespace net {

class AuthChallengeInfo : public base::RefCountedThreadSafe<AuthChallengeInfo> {
 public:
  AuthChallengeInfo();
  bool Equals(const AuthChallengeInfo& other) const;

  // True for a 407 from a proxy, false for a 401 from the server.
  bool is_proxy = false;
  // The server (or proxy) that asks, host and port.
  HostPortPair challenger;
  // Lower-case scheme name ("basic", "digest", ...).
  std::string scheme;
  // The realm as the server gave it (may be empty).
  std::string realm;

 private:
  friend class base::RefCountedThreadSafe<AuthChallengeInfo>;
  ~AuthChallengeInfo();
};

class AuthCredentials {
 public:
  AuthCredentials() = default;
  AuthCredentials(const base::string16& username,
                  const base::string16& password)
      : username_(username), password_(password) {}

  void Set(const base::string16& username, const base::string16& password) {
    username_ = username;
    password_ = password;
  }
  bool Empty() const { return username_.empty() && password_.empty(); }
  void Zap();

  const base::string16& username() const { return username_; }
  const base::string16& password() const { return password_; }

 private:
  base::string16 username_;
  base::string16 password_;
};

}  // namespace net

#endif  // NET_BASE_AUTH_H_
