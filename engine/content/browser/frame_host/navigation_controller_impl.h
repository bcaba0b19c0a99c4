#ifndef CONTENT_BROWSER_FRAME_HOST_NAVIGATION_CONTROLLER_IMPL_H_
#define CONTENT_BROWSER_FRAME_HOST_NAVIGATION_CONTROLLER_IMPL_H_

#include <memory>
#include <vector>

#include "content/browser/frame_host/navigation_entry_impl.h"
#include "content/public/browser/navigation_controller.h"

struct ViewHostMsg_DidCommitNavigation_Params;
struct ViewHostMsg_DidNavigateWithinPage_Params;

namespace content {

class WebContentsImpl;

class NavigationControllerImpl : public NavigationController {
 public:
  enum ReloadType {
    NO_RELOAD,
    RELOAD,
    RELOAD_IGNORING_CACHE,
    RELOAD_ORIGINAL_REQUEST_URL
  };

  NavigationControllerImpl(WebContentsImpl* web_contents,
                           BrowserContext* browser_context);
  ~NavigationControllerImpl() override;
  NavigationControllerImpl(const NavigationControllerImpl&) = delete;
  NavigationControllerImpl& operator=(const NavigationControllerImpl&) = delete;

  // NavigationController:
  WebContents* GetWebContents() const override;
  BrowserContext* GetBrowserContext() const override;
  NavigationEntry* GetActiveEntry() const override;
  NavigationEntry* GetVisibleEntry() const override;
  NavigationEntry* GetLastCommittedEntry() const override;
  NavigationEntry* GetPendingEntry() const override;
  int GetCurrentEntryIndex() const override;
  int GetLastCommittedEntryIndex() const override;
  int GetEntryCount() const override;
  NavigationEntry* GetEntryAtIndex(int index) const override;
  NavigationEntry* GetEntryAtOffset(int offset) const override;
  void LoadURL(const GURL& url,
               const GURL& referrer,
               PageTransition type,
               const std::string& extra_headers) override;
  void LoadURLWithParams(const LoadURLParams& params) override;
  void Reload(bool check_for_repost) override;
  void ReloadIgnoringCache(bool check_for_repost) override;
  void ReloadOriginalRequestURL(bool check_for_repost) override;
  void ReloadInNewProcess(bool check_for_repost) override;
  bool CanGoBack() const override;
  bool CanGoForward() const override;
  bool CanGoToOffset(int offset) const override;
  void GoBack() override;
  void GoForward() override;
  void GoToIndex(int index) override;
  void GoToOffset(int offset) override;
  void DiscardNonCommittedEntries() override;

  // The entry with |unique_id| among the committed and pending ones.
  NavigationEntryImpl* GetEntryWithUniqueID(int unique_id) const;

  // The renderer committed a navigation. |nav_entry_id| 0 is one the page
  // started itself. Returns the committed entry (null when the commit was
  // for a navigation that is no longer pending and was ignored).
  NavigationEntryImpl* RendererDidCommit(
      const ViewHostMsg_DidCommitNavigation_Params& params);

  // The page moved within its document: a new entry of the same document,
  // a changed current entry, or the traversal the browser asked for.
  // Returns the entry (null when the report was for a traversal no longer
  // pending).
  NavigationEntryImpl* RendererDidNavigateWithinPage(
      const ViewHostMsg_DidNavigateWithinPage_Params& params);

  // The index the pending entry commits at (-1: a new entry).
  int GetPendingEntryIndex() const { return pending_entry_index_; }

 private:
  void ReloadInternal(bool check_for_repost,
                      ReloadType reload_type,
                      bool force_new_site_instance);
  // Takes a new entry as the pending one.
  void SetPendingEntry(std::unique_ptr<NavigationEntryImpl> entry);
  void NavigateToPendingEntry(ReloadType reload_type);
  void InsertOrReplaceEntry(std::unique_ptr<NavigationEntryImpl> entry,
                            bool replace);

  WebContentsImpl* const web_contents_;
  BrowserContext* const browser_context_;
  std::vector<std::unique_ptr<NavigationEntryImpl>> entries_;
  int last_committed_entry_index_ = -1;
  // The pending entry: either |pending_owned_| (a new navigation) or the
  // entry at |pending_entry_index_| (reload, back, forward).
  NavigationEntryImpl* pending_entry_ = nullptr;
  std::unique_ptr<NavigationEntryImpl> pending_owned_;
  int pending_entry_index_ = -1;
  int next_document_id_ = 1;
};

}  // namespace content

#endif  // CONTENT_BROWSER_FRAME_HOST_NAVIGATION_CONTROLLER_IMPL_H_
