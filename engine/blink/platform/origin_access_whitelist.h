// Copyright (c) The qv authors.
// The process's origin access whitelist: which source origins may request
// which destinations as if they were their own (WebSecurityPolicy fills it,
// SecurityOrigin::CanRequest reads it). Main thread only.

#ifndef BLINK_PLATFORM_ORIGIN_ACCESS_WHITELIST_H_
#define BLINK_PLATFORM_ORIGIN_ACCESS_WHITELIST_H_

#include <map>
#include <string>
#include <vector>

class GURL;

namespace blink {

class OriginAccessWhitelist {
 public:
  static OriginAccessWhitelist& Get();

  // |source| is a serialized origin ("scheme://host[:port]"). Protocols and
  // hosts compare without case. Adding an entry twice keeps one.
  void Add(const std::string& source,
           const std::string& protocol,
           const std::string& host,
           bool subdomains);
  void Remove(const std::string& source,
              const std::string& protocol,
              const std::string& host,
              bool subdomains);
  void Clear();

  bool Allows(const std::string& source, const GURL& destination) const;

 private:
  struct Entry {
    std::string protocol;
    std::string host;
    bool subdomains;
    bool operator==(const Entry& other) const {
      return protocol == other.protocol && host == other.host &&
             subdomains == other.subdomains;
    }
  };
  OriginAccessWhitelist() = default;
  static Entry MakeEntry(const std::string& protocol,
                         const std::string& host,
                         bool subdomains);

  std::map<std::string, std::vector<Entry>> entries_;
};

}  // namespace blink

#endif  // BLINK_PLATFORM_ORIGIN_ACCESS_WHITELIST_H_
