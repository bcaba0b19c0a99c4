/*
 * Holds the data of one navigation: its URLs, title, transition type and request headers. The
 * setters store single values without touching related fields, while the display getters work out
 * a fallback at read time: the title falls back to the virtual URL, and that to the plain URL.
 * Constructors and CloneAsNewEntry draw ids from one shared counter.
 */
#include "content/browser/frame_host/navigation_entry_impl.h"

#include "base/strings/utf_string_conversions.h"

namespace content {

namespace {
int g_next_unique_id = 1;
}  // namespace

// static
NavigationEntryImpl* NavigationEntryImpl::FromNavigationEntry(
    NavigationEntry* entry) {
  // The cast has no runtime check, so the entry must really be a NavigationEntryImpl.
  return static_cast<NavigationEntryImpl*>(entry);
}

NavigationEntryImpl::NavigationEntryImpl() : unique_id_(g_next_unique_id++) {}

NavigationEntryImpl::NavigationEntryImpl(const GURL& url,
                                         const GURL& referrer,
                                         PageTransition transition_type,
                                         const std::string& extra_headers)
    : unique_id_(g_next_unique_id++),
      url_(url),
      original_request_url_(url),
      referrer_(referrer),
      transition_type_(transition_type),
      extra_headers_(extra_headers) {}

NavigationEntryImpl::~NavigationEntryImpl() = default;

NavigationEntryImpl* NavigationEntryImpl::CloneAsNewEntry() const {
  NavigationEntryImpl* copy = new NavigationEntryImpl(*this);
  // The copy constructor also copied the id. Without this line two entries would answer to the
  // same one. The caller owns the returned copy.
  copy->unique_id_ = g_next_unique_id++;
  return copy;
}

int NavigationEntryImpl::GetUniqueID() const {
  return unique_id_;
}

void NavigationEntryImpl::SetURL(const GURL& url) {
  // The original request URL stays as it was: an entry built for A and then set to B returns B
  // here and A from GetOriginalRequestURL.
  url_ = url;
}

const GURL& NavigationEntryImpl::GetURL() const {
  return url_;
}

void NavigationEntryImpl::SetOriginalRequestURL(const GURL& url) {
  original_request_url_ = url;
}

const GURL& NavigationEntryImpl::GetOriginalRequestURL() const {
  return original_request_url_;
}

void NavigationEntryImpl::SetVirtualURL(const GURL& url) {
  virtual_url_ = url;
}

const GURL& NavigationEntryImpl::GetVirtualURL() const {
  // The fallback is not stored, so a later SetURL shows through until a virtual URL is set.
  return virtual_url_.is_empty() ? url_ : virtual_url_;
}

void NavigationEntryImpl::SetTitle(const base::string16& title) {
  title_ = title;
}

const base::string16& NavigationEntryImpl::GetTitle() const {
  return title_;
}

base::string16 NavigationEntryImpl::GetTitleForDisplay() const {
  if (!title_.empty())
    return title_;
  return base::UTF8ToUTF16(GetVirtualURL().possibly_invalid_spec());
}

void NavigationEntryImpl::SetTransitionType(PageTransition transition) {
  transition_type_ = transition;
}

PageTransition NavigationEntryImpl::GetTransitionType() const {
  return transition_type_;
}

void NavigationEntryImpl::SetIsOverridingUserAgent(bool override) {
  is_overriding_user_agent_ = override;
}

bool NavigationEntryImpl::GetIsOverridingUserAgent() const {
  return is_overriding_user_agent_;
}

void NavigationEntryImpl::SetExtraHeaders(const std::string& extra_headers) {
  extra_headers_ = extra_headers;
}

const std::string& NavigationEntryImpl::GetExtraHeaders() const {
  return extra_headers_;
}

}  // namespace content
