#ifndef CONTENT_BROWSER_FRAME_HOST_NAVIGATION_ENTRY_IMPL_H_
#define CONTENT_BROWSER_FRAME_HOST_NAVIGATION_ENTRY_IMPL_H_

#include <string>

#include "content/public/browser/navigation_entry.h"

namespace content {

class NavigationEntryImpl : public NavigationEntry {
 public:
  static NavigationEntryImpl* FromNavigationEntry(NavigationEntry* entry);

  NavigationEntryImpl();
  NavigationEntryImpl(const GURL& url,
                      const GURL& referrer,
                      PageTransition transition_type,
                      const std::string& extra_headers);
  // Copies everything but the unique id (a copy is a new entry).
  NavigationEntryImpl* CloneAsNewEntry() const;
  ~NavigationEntryImpl() override;

  // NavigationEntry:
  int GetUniqueID() const override;
  void SetURL(const GURL& url) override;
  const GURL& GetURL() const override;
  void SetOriginalRequestURL(const GURL& url) override;
  const GURL& GetOriginalRequestURL() const override;
  void SetVirtualURL(const GURL& url) override;
  const GURL& GetVirtualURL() const override;
  void SetTitle(const base::string16& title) override;
  const base::string16& GetTitle() const override;
  base::string16 GetTitleForDisplay() const override;
  void SetTransitionType(PageTransition transition) override;
  PageTransition GetTransitionType() const override;
  void SetIsOverridingUserAgent(bool override) override;
  bool GetIsOverridingUserAgent() const override;
  void SetExtraHeaders(const std::string& extra_headers) override;
  const std::string& GetExtraHeaders() const override;

  const GURL& GetReferrer() const { return referrer_; }

  // Set on the entry of a reload in a new process; copied with the entry.
  void set_needs_new_site_instance(bool value) {
    needs_new_site_instance_ = value;
  }
  bool needs_new_site_instance() const { return needs_new_site_instance_; }

  void set_should_replace_entry(bool value) { should_replace_entry_ = value; }
  bool should_replace_entry() const { return should_replace_entry_; }

  // The serialized history.state of the entry (empty: none).
  void set_page_state(const std::string& state) { page_state_ = state; }
  const std::string& page_state() const { return page_state_; }

  // Entries of one document share its id (pushState, fragments): moving
  // between them needs no load. 0 until the entry commits.
  void set_document_id(int id) { document_id_ = id; }
  int document_id() const { return document_id_; }

 private:
  NavigationEntryImpl(const NavigationEntryImpl& other) = default;

  int unique_id_;
  GURL url_;
  GURL original_request_url_;
  GURL virtual_url_;
  GURL referrer_;
  base::string16 title_;
  PageTransition transition_type_ = PAGE_TRANSITION_LINK;
  std::string extra_headers_;
  bool is_overriding_user_agent_ = false;
  bool needs_new_site_instance_ = false;
  bool should_replace_entry_ = false;
  std::string page_state_;
  int document_id_ = 0;
};

}  // namespace content

#endif  // CONTENT_BROWSER_FRAME_HOST_NAVIGATION_ENTRY_IMPL_H_
