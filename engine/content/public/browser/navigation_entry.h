// One entry of a web contents' history.

#ifndef CONTENT_PUBLIC_BROWSER_NAVIGATION_ENTRY_H_
#define CONTENT_PUBLIC_BROWSER_NAVIGATION_ENTRY_H_

#include <stdint.h>

#include <string>

#include "base/strings/string16.h"
#include "content/public/common/page_transition_types.h"
#include "url/gurl.h"

namespace content {

class NavigationEntry {
 public:
  virtual ~NavigationEntry() {}

  // A unique id of the entry within the process's lifetime.
  virtual int GetUniqueID() const = 0;

  virtual void SetURL(const GURL& url) = 0;
  virtual const GURL& GetURL() const = 0;
  // The URL first asked for, before redirects.
  virtual void SetOriginalRequestURL(const GURL& url) = 0;
  virtual const GURL& GetOriginalRequestURL() const = 0;
  virtual void SetVirtualURL(const GURL& url) = 0;
  virtual const GURL& GetVirtualURL() const = 0;

  virtual void SetTitle(const base::string16& title) = 0;
  virtual const base::string16& GetTitle() const = 0;
  // The title, or the URL's text when the title is empty.
  virtual base::string16 GetTitleForDisplay() const = 0;

  virtual void SetTransitionType(PageTransition transition) = 0;
  virtual PageTransition GetTransitionType() const = 0;

  virtual void SetIsOverridingUserAgent(bool override) = 0;
  virtual bool GetIsOverridingUserAgent() const = 0;

  virtual void SetExtraHeaders(const std::string& extra_headers) = 0;
  virtual const std::string& GetExtraHeaders() const = 0;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_NAVIGATION_ENTRY_H_
