// The history of one web contents and the navigations through it. UI
// thread.

#ifndef CONTENT_PUBLIC_BROWSER_NAVIGATION_CONTROLLER_H_
#define CONTENT_PUBLIC_BROWSER_NAVIGATION_CONTROLLER_H_

#include <string>

#include "content/public/common/page_transition_types.h"
#include "url/gurl.h"

namespace content {

class BrowserContext;
class NavigationEntry;
class WebContents;

class NavigationController {
 public:
  enum UserAgentOverrideOption {
    UA_OVERRIDE_INHERIT,
    UA_OVERRIDE_FALSE,
    UA_OVERRIDE_TRUE
  };

  struct LoadURLParams {
    explicit LoadURLParams(const GURL& url);
    ~LoadURLParams();

    GURL url;
    GURL referrer;
    PageTransition transition_type = PAGE_TRANSITION_LINK;
    std::string extra_headers;
    UserAgentOverrideOption override_user_agent = UA_OVERRIDE_INHERIT;
    // Empty for the main frame.
    std::string frame_name;
    bool should_replace_current_entry = false;
    // The window object id of the shell that loads the page, handed to the
    // view it creates; 0 for none.
    int window_id = 0;
    // Loads in a new renderer process (when the contents has a running
    // one), as ReloadInNewProcess does.
    bool in_new_process = false;
  };

  virtual ~NavigationController() {}

  virtual WebContents* GetWebContents() const = 0;
  virtual BrowserContext* GetBrowserContext() const = 0;

  // The committed entry, or the pending one while a navigation that the
  // user started is on its way.
  virtual NavigationEntry* GetActiveEntry() const = 0;
  virtual NavigationEntry* GetVisibleEntry() const = 0;
  virtual NavigationEntry* GetLastCommittedEntry() const = 0;
  virtual NavigationEntry* GetPendingEntry() const = 0;
  virtual int GetCurrentEntryIndex() const = 0;
  virtual int GetLastCommittedEntryIndex() const = 0;
  virtual int GetEntryCount() const = 0;
  virtual NavigationEntry* GetEntryAtIndex(int index) const = 0;
  virtual NavigationEntry* GetEntryAtOffset(int offset) const = 0;

  virtual void LoadURL(const GURL& url,
                       const GURL& referrer,
                       PageTransition type,
                       const std::string& extra_headers) = 0;
  virtual void LoadURLWithParams(const LoadURLParams& params) = 0;

  virtual void Reload(bool check_for_repost) = 0;
  virtual void ReloadIgnoringCache(bool check_for_repost) = 0;
  virtual void ReloadOriginalRequestURL(bool check_for_repost) = 0;
  // Loads the current entry again as a new navigation in a new renderer
  // process, replacing the entry.
  virtual void ReloadInNewProcess(bool check_for_repost) = 0;

  virtual bool CanGoBack() const = 0;
  virtual bool CanGoForward() const = 0;
  virtual bool CanGoToOffset(int offset) const = 0;
  virtual void GoBack() = 0;
  virtual void GoForward() = 0;
  virtual void GoToIndex(int index) = 0;
  // Out-of-range offsets do nothing.
  virtual void GoToOffset(int offset) = 0;

  virtual void DiscardNonCommittedEntries() = 0;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_NAVIGATION_CONTROLLER_H_
