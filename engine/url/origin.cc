// Copyright (c) The qv authors.

#include "url/origin.h"

#include <ostream>
#include <tuple>

#include "url/gurl.h"
#include "url/url_constants.h"
#include "url/url_util.h"

namespace url {

Origin::Origin() : port_(0), unique_(true) {}

// Starts out unique, and each early return for an unusable URL leaves it so, with empty fields. A
// filesystem: URL takes over whatever origin its inner URL yields, which may be unique too.
Origin::Origin(const GURL& url) : port_(0), unique_(true) {
  if (!url.is_valid())
    return;
  if (url.SchemeIsFileSystem()) {
    *this = Origin(GURL(url.path()));
    return;
  }
  if (url.SchemeIsFile()) {
    scheme_ = kFileScheme;
    unique_ = false;
    return;
  }
  if (!url.IsStandard() || !url.has_host())
    return;
  scheme_ = url.scheme();
  host_ = url.host();
  int port = url.EffectiveIntPort();
  port_ = port > 0 ? static_cast<uint16_t>(port) : 0;
  unique_ = false;
}

Origin::~Origin() = default;

std::string Origin::Serialize() const {
  if (unique_)
    return "null";
  if (scheme_ == kFileScheme)
    return "file://";
  std::string text = scheme_ + kStandardSchemeSeparator + host_;
  if (port_ != 0 && port_ != DefaultPortForScheme(scheme_))
    text += ":" + std::to_string(port_);
  return text;
}

GURL Origin::GetURL() const {
  if (unique_)
    return GURL();
  if (scheme_ == kFileScheme)
    return GURL("file:///");
  return GURL(Serialize() + "/");
}

bool Origin::IsSameOriginWith(const Origin& other) const {
  if (unique_ || other.unique_)
    return false;
  return scheme_ == other.scheme_ && host_ == other.host_ &&
         port_ == other.port_;
}

// Unique origins all have empty fields, so they are equivalent here and share one map key,
// although IsSameOriginWith() answers false for them. The flags are copied to locals because
// std::tie() needs lvalues.
bool Origin::operator<(const Origin& other) const {
  bool tuple = !unique_;
  bool other_tuple = !other.unique_;
  return std::tie(tuple, scheme_, host_, port_) <
         std::tie(other_tuple, other.scheme_, other.host_, other.port_);
}

std::ostream& operator<<(std::ostream& out, const Origin& origin) {
  return out << origin.Serialize();
}

}  // namespace url
