// Copyright (c) The qv authors.

#include "blink/platform/origin_access_whitelist.h"

#include <algorithm>

#include "base/strings/string_util.h"
#include "url/gurl.h"

namespace blink {

// static
OriginAccessWhitelist& OriginAccessWhitelist::Get() {
  // Built on first use and never deleted, so no destructor runs at process exit.
  static auto* whitelist = new OriginAccessWhitelist();
  return *whitelist;
}

// static
OriginAccessWhitelist::Entry OriginAccessWhitelist::MakeEntry(
    const std::string& protocol,
    const std::string& host,
    bool subdomains) {
  // Folding both strings to lower case here, for Add and Remove alike, lets plain equality find
  // duplicates and lets Allows compare against stored text directly.
  return Entry{base::ToLowerASCII(protocol), base::ToLowerASCII(host),
               subdomains};
}

void OriginAccessWhitelist::Add(const std::string& source,
                                const std::string& protocol,
                                const std::string& host,
                                bool subdomains) {
  std::vector<Entry>& list = entries_[source];
  Entry entry = MakeEntry(protocol, host, subdomains);
  // The subdomains flag is part of equality, so the same protocol and host can be listed twice,
  // once with it and once without.
  if (std::find(list.begin(), list.end(), entry) == list.end())
    list.push_back(entry);
}

void OriginAccessWhitelist::Remove(const std::string& source,
                                   const std::string& protocol,
                                   const std::string& host,
                                   bool subdomains) {
  auto it = entries_.find(source);
  if (it == entries_.end())
    return;
  Entry entry = MakeEntry(protocol, host, subdomains);
  // Only an exact match goes: an entry added with subdomains true stays when removed with false.
  it->second.erase(std::remove(it->second.begin(), it->second.end(), entry),
                   it->second.end());
  // Drop the source along with its last entry, so the map keeps no empty lists.
  if (it->second.empty())
    entries_.erase(it);
}

void OriginAccessWhitelist::Clear() {
  entries_.clear();
}

bool OriginAccessWhitelist::Allows(const std::string& source,
                                   const GURL& destination) const {
  auto it = entries_.find(source);
  if (it == entries_.end() || !destination.is_valid())
    return false;
  const std::string host = base::ToLowerASCII(destination.host());
  for (const Entry& entry : it->second) {
    // The scheme needs no folding, since a valid GURL has it in lower case already.
    if (entry.protocol != destination.scheme())
      continue;
    if (host == entry.host)
      return true;
    // An empty host with subdomains matches every host of the protocol. Otherwise the added dot
    // keeps the match on a label boundary: for "b.test", "a.b.test" passes and "notb.test" does
    // not.
    if (entry.subdomains &&
        (entry.host.empty() || base::EndsWith(host, "." + entry.host,
                                              base::CompareCase::SENSITIVE))) {
      return true;
    }
  }
  return false;
}

}  // namespace blink
