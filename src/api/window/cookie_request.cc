#include "src/api/window/cookie_request.h"

#include "base/strings/string16.h"
#include "base/strings/string_util.h"
#include "base/strings/utf_string_conversions.h"
#include "net/cookies/canonical_cookie.h"
#include "net/url_request/url_request_context_getter.h"

namespace qvapi {

namespace {

// |text| with every invalid UTF-8 sequence replaced by U+FFFD.
std::string ToValidUTF8(const std::string& text) {
  if (base::IsStringUTF8(text))
    return text;
  base::string16 wide;
  base::UTF8ToUTF16(text.data(), text.size(), &wide);
  return base::UTF16ToUTF8(wide);
}

// Whether |filter| has no |key|, or has it as a string equal to |actual|.
bool StringFilterPasses(const base::DictionaryValue& filter,
                        const char* key,
                        const std::string& actual) {
  const base::Value* value = nullptr;
  if (!filter.Get(key, &value))
    return true;
  std::string wanted;
  return value->GetAsString(&wanted) && wanted == actual;
}

bool BooleanFilterPasses(const base::DictionaryValue& filter,
                         const char* key,
                         bool actual) {
  const base::Value* value = nullptr;
  if (!filter.Get(key, &value))
    return true;
  bool wanted = false;
  return value->GetAsBoolean(&wanted) && wanted == actual;
}

}  // namespace

CookieRequest::CookieRequest(net::URLRequestContextGetter* context_getter,
                             int request_id,
                             const base::DictionaryValue& details)
    : context_getter_(context_getter),
      request_id_(request_id),
      details_(details.DeepCopy()),
      url_([&details] {
        std::string url;
        details.GetString("url", &url);
        return GURL(url);
      }()) {}

CookieRequest::~CookieRequest() = default;

std::string CookieRequest::GetDetail(const std::string& key) const {
  std::string value;
  details_->GetString(key, &value);
  return value;
}

std::unique_ptr<base::DictionaryValue> CookieToDictionary(
    const net::CanonicalCookie& cookie) {
  auto result = std::make_unique<base::DictionaryValue>();
  result->SetString("name", ToValidUTF8(cookie.Name()));
  result->SetString("value", ToValidUTF8(cookie.Value()));
  result->SetString("domain", cookie.Domain());
  result->SetBoolean("host_only",
                     cookie.Domain().empty() || cookie.Domain()[0] != '.');
  result->SetString("path",
                    base::IsStringUTF8(cookie.Path()) ? cookie.Path() : "");
  result->SetBoolean("secure", cookie.IsSecure());
  result->SetBoolean("http_only", cookie.IsHttpOnly());
  result->SetBoolean("session", !cookie.IsPersistent());
  if (cookie.IsPersistent())
    result->SetDouble("expiration_date", cookie.ExpiryDate().ToDoubleT());
  return result;
}

bool CookieDomainMatches(const std::string& filter_domain,
                         const std::string& cookie_domain) {
  std::string wanted = filter_domain;
  if (wanted.empty() || wanted[0] != '.')
    wanted.insert(0, ".");
  std::string domain = cookie_domain;
  if (!domain.empty() && domain[0] == '.')
    domain.erase(0, 1);
  domain.insert(0, ".");
  // Cut one label at a time: ".a.example.com", ".example.com", ".com".
  while (domain.size() >= wanted.size()) {
    if (domain == wanted)
      return true;
    size_t next_dot = domain.find('.', 1);
    if (next_dot == std::string::npos)
      return false;
    domain.erase(0, next_dot);
  }
  return false;
}

bool CookieMatchesFilter(const base::DictionaryValue& filter,
                         const net::CanonicalCookie& cookie) {
  if (!StringFilterPasses(filter, "name", cookie.Name()))
    return false;
  const base::Value* domain = nullptr;
  if (filter.Get("domain", &domain)) {
    std::string wanted;
    if (!domain->GetAsString(&wanted) ||
        !CookieDomainMatches(wanted, cookie.Domain()))
      return false;
  }
  if (!StringFilterPasses(filter, "path", cookie.Path()))
    return false;
  if (!BooleanFilterPasses(filter, "secure", cookie.IsSecure()))
    return false;
  return BooleanFilterPasses(filter, "session", !cookie.IsPersistent());
}

const char* CookieChangeCauseName(
    net::CookieMonsterDelegate::ChangeCause cause) {
  typedef net::CookieMonsterDelegate Delegate;
  switch (cause) {
    case Delegate::CHANGE_COOKIE_EXPLICIT:
      return "explicit";
    case Delegate::CHANGE_COOKIE_OVERWRITE:
      return "overwrite";
    case Delegate::CHANGE_COOKIE_EXPIRED:
      return "expired";
    case Delegate::CHANGE_COOKIE_EVICTED:
      return "evicted";
    case Delegate::CHANGE_COOKIE_EXPIRED_OVERWRITE:
      return "expired_overwrite";
    default:
      return "";
  }
}

}  // namespace qvapi
