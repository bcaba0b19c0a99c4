/*
 * Keeps the list of committed history entries and at most one pending navigation, which becomes
 * the current entry when the renderer reports its commit. Loads, reloads and history moves first
 * set the pending state, then pass it to the WebContents through NavigateToPendingEntry, where a
 * refusal discards it. The last committed index moves on the renderer's reports, not on the
 * request, so until then it still describes the page shown. Reports are matched to the pending
 * entry by unique id, 0 meaning that the page acted by itself. Entries sharing a document id can
 * be traversed between without a load.
 */
#include "content/browser/frame_host/navigation_controller_impl.h"

#include "base/logging.h"
#include "content/browser/web_contents/web_contents_impl.h"
#include "content/common/view_messages.h"

namespace content {

NavigationController::LoadURLParams::LoadURLParams(const GURL& url)
    : url(url) {}

NavigationController::LoadURLParams::~LoadURLParams() = default;

NavigationControllerImpl::NavigationControllerImpl(
    WebContentsImpl* web_contents,
    BrowserContext* browser_context)
    : web_contents_(web_contents), browser_context_(browser_context) {}

NavigationControllerImpl::~NavigationControllerImpl() = default;

WebContents* NavigationControllerImpl::GetWebContents() const {
  return web_contents_;
}

BrowserContext* NavigationControllerImpl::GetBrowserContext() const {
  return browser_context_;
}

// Unlike GetVisibleEntry(), this prefers a pending entry of either kind, a history move or reload
// included.
NavigationEntry* NavigationControllerImpl::GetActiveEntry() const {
  if (pending_entry_)
    return pending_entry_;
  return GetLastCommittedEntry();
}

NavigationEntry* NavigationControllerImpl::GetVisibleEntry() const {
  // A new navigation shows its URL at once; history moves show the page
  // until the other one commits.
  if (pending_entry_ && pending_entry_index_ == -1)
    return pending_entry_;
  return GetLastCommittedEntry();
}

// Null until something has committed. Otherwise the index lies within |entries_|, since the list
// is cut and the index moved together in InsertOrReplaceEntry().
NavigationEntry* NavigationControllerImpl::GetLastCommittedEntry() const {
  if (last_committed_entry_index_ < 0)
    return nullptr;
  return entries_[last_committed_entry_index_].get();
}

NavigationEntry* NavigationControllerImpl::GetPendingEntry() const {
  return pending_entry_;
}

// A pending history move counts as the current position, so quick repeated moves add up: with
// entry 3 committed, one GoBack() makes 2 pending and a second one goes to 1. A pending new entry
// has index -1 and leaves the committed index as the answer.
int NavigationControllerImpl::GetCurrentEntryIndex() const {
  if (pending_entry_index_ != -1)
    return pending_entry_index_;
  return last_committed_entry_index_;
}

int NavigationControllerImpl::GetLastCommittedEntryIndex() const {
  return last_committed_entry_index_;
}

int NavigationControllerImpl::GetEntryCount() const {
  return static_cast<int>(entries_.size());
}

NavigationEntry* NavigationControllerImpl::GetEntryAtIndex(int index) const {
  if (index < 0 || index >= GetEntryCount())
    return nullptr;
  return entries_[index].get();
}

// Relative to a pending history move if there is one; an offset that leads outside the list gives
// null.
NavigationEntry* NavigationControllerImpl::GetEntryAtOffset(int offset) const {
  return GetEntryAtIndex(GetCurrentEntryIndex() + offset);
}

NavigationEntryImpl* NavigationControllerImpl::GetEntryWithUniqueID(
    int unique_id) const {
  // A pending new entry is not in |entries_| yet, so the search below would miss it.
  if (pending_entry_ && pending_entry_->GetUniqueID() == unique_id)
    return pending_entry_;
  for (const auto& entry : entries_) {
    if (entry->GetUniqueID() == unique_id)
      return entry.get();
  }
  return nullptr;
}

void NavigationControllerImpl::LoadURL(const GURL& url,
                                       const GURL& referrer,
                                       PageTransition type,
                                       const std::string& extra_headers) {
  LoadURLParams params(url);
  params.referrer = referrer;
  params.transition_type = type;
  params.extra_headers = extra_headers;
  LoadURLWithParams(params);
}

void NavigationControllerImpl::LoadURLWithParams(const LoadURLParams& params) {
  if (!params.url.is_valid()) {
    LOG(ERROR) << "Refusing to load an invalid URL: "
               << params.url.possibly_invalid_spec();
    return;
  }
  std::unique_ptr<NavigationEntryImpl> entry(
      new NavigationEntryImpl(params.url, params.referrer,
                              params.transition_type, params.extra_headers));
  bool override_user_agent = false;
  switch (params.override_user_agent) {
    // Inherits from the committed entry, not from a pending one; with nothing committed the
    // override is off.
    case UA_OVERRIDE_INHERIT: {
      NavigationEntry* last = GetLastCommittedEntry();
      override_user_agent = last && last->GetIsOverridingUserAgent();
      break;
    }
    case UA_OVERRIDE_TRUE:
      override_user_agent = true;
      break;
    case UA_OVERRIDE_FALSE:
      override_user_agent = false;
      break;
  }
  entry->SetIsOverridingUserAgent(override_user_agent);
  entry->set_should_replace_entry(params.should_replace_current_entry);
  if (params.in_new_process)
    entry->set_needs_new_site_instance(true);
  web_contents_->set_window_id(params.window_id);
  // The controller must own the entry before the navigation starts, because
  // NavigateToPendingEntry() works on |pending_entry_|.
  SetPendingEntry(std::move(entry));
  NavigateToPendingEntry(NO_RELOAD);
}

void NavigationControllerImpl::Reload(bool check_for_repost) {
  ReloadInternal(check_for_repost, RELOAD, false);
}

void NavigationControllerImpl::ReloadIgnoringCache(bool check_for_repost) {
  ReloadInternal(check_for_repost, RELOAD_IGNORING_CACHE, false);
}

void NavigationControllerImpl::ReloadOriginalRequestURL(bool check_for_repost) {
  ReloadInternal(check_for_repost, RELOAD_ORIGINAL_REQUEST_URL, false);
}

void NavigationControllerImpl::ReloadInNewProcess(bool check_for_repost) {
  ReloadInternal(check_for_repost, RELOAD_IGNORING_CACHE, true);
}

void NavigationControllerImpl::ReloadInternal(bool check_for_repost,
                                              ReloadType reload_type,
                                              bool force_new_site_instance) {
  // The entry to reload: the pending one of the first navigation, else the
  // current one. (No POST data here, so no repost warning.)
  NavigationEntryImpl* entry = nullptr;
  int index = -1;
  // Before the first commit there is no committed entry to go back to, so the pending one is kept
  // and navigated again. |index| stays -1, and its commit will still add it as a new entry.
  if (last_committed_entry_index_ < 0 && pending_entry_) {
    entry = pending_entry_;
  } else {
    // Once something has committed, a reload drops any pending navigation and applies to the page
    // shown.
    DiscardNonCommittedEntries();
    index = last_committed_entry_index_;
    entry = index >= 0 ? entries_[index].get() : nullptr;
  }
  if (!entry)
    return;

  if (force_new_site_instance) {
    // A new navigation that replaces the current entry, in a new process.
    std::unique_ptr<NavigationEntryImpl> fresh(new NavigationEntryImpl(
        entry->GetURL(), entry->GetReferrer(), entry->GetTransitionType(),
        entry->GetExtraHeaders()));
    // Everything needed from |entry| is copied before SetPendingEntry(), which destroys it when it
    // is the pending entry of a first navigation.
    fresh->SetIsOverridingUserAgent(entry->GetIsOverridingUserAgent());
    fresh->set_should_replace_entry(true);
    fresh->set_needs_new_site_instance(true);
    SetPendingEntry(std::move(fresh));
    NavigateToPendingEntry(NO_RELOAD);
    return;
  }

  // Without a valid original URL the entry keeps its current one, and this acts on the same URL as
  // a plain reload.
  if (reload_type == RELOAD_ORIGINAL_REQUEST_URL &&
      entry->GetOriginalRequestURL().is_valid())
    entry->SetURL(entry->GetOriginalRequestURL());
  // Points the pending state at the entry inside |entries_|, so the commit finds index >= 0 and
  // keeps the list as it is, forward history included.
  if (index >= 0) {
    pending_owned_.reset();
    pending_entry_ = entry;
    pending_entry_index_ = index;
  }
  entry->SetTitle(base::string16());
  entry->SetTransitionType(PAGE_TRANSITION_RELOAD);
  NavigateToPendingEntry(reload_type);
}

bool NavigationControllerImpl::CanGoBack() const {
  return GetCurrentEntryIndex() > 0;
}

// Both ends are checked: with nothing committed the index is -1 and the answer is false, and with
// 3 entries it is true at 0 and 1 but not at 2.
bool NavigationControllerImpl::CanGoForward() const {
  int index = GetCurrentEntryIndex();
  return index >= 0 && index < GetEntryCount() - 1;
}

// Offset 0 is refused, so GoToOffset(0) does nothing rather than reload.
bool NavigationControllerImpl::CanGoToOffset(int offset) const {
  int index = GetCurrentEntryIndex() + offset;
  return offset != 0 && index >= 0 && index < GetEntryCount();
}

void NavigationControllerImpl::GoBack() {
  GoToOffset(-1);
}

void NavigationControllerImpl::GoForward() {
  GoToOffset(1);
}

void NavigationControllerImpl::GoToOffset(int offset) {
  if (!CanGoToOffset(offset))
    return;
  // The target is computed before GoToIndex() discards the pending move that
  // GetCurrentEntryIndex() may be counting from.
  GoToIndex(GetCurrentEntryIndex() + offset);
}

void NavigationControllerImpl::GoToIndex(int index) {
  if (index < 0 || index >= GetEntryCount())
    return;
  DiscardNonCommittedEntries();
  pending_entry_index_ = index;
  pending_entry_ = entries_[index].get();
  // Keeps the entry's core transition type but swaps its qualifiers for the forward/back one, so
  // repeated moves do not pile them up.
  pending_entry_->SetTransitionType(PageTransitionFromInt(
      PAGE_TRANSITION_FORWARD_BACK |
      PageTransitionStripQualifier(pending_entry_->GetTransitionType())));
  NavigateToPendingEntry(NO_RELOAD);
}

// Destroys a pending new entry, so raw pointers to it end here. For a reload or history move just
// the reference is dropped; the entry itself stays in |entries_|.
void NavigationControllerImpl::DiscardNonCommittedEntries() {
  pending_entry_ = nullptr;
  pending_owned_.reset();
  pending_entry_index_ = -1;
}

void NavigationControllerImpl::SetPendingEntry(
    std::unique_ptr<NavigationEntryImpl> entry) {
  // Also resets the index to -1, which marks the pending entry as a new one for the commit.
  DiscardNonCommittedEntries();
  pending_owned_ = std::move(entry);
  pending_entry_ = pending_owned_.get();
}

void NavigationControllerImpl::NavigateToPendingEntry(ReloadType reload_type) {
  // A move to another entry of the document shown asks the renderer to
  // traverse instead of loading.
  NavigationEntryImpl* current =
      NavigationEntryImpl::FromNavigationEntry(GetLastCommittedEntry());
  // Reloads and moves to the entry already shown always load. Document id 0 means that no document
  // has been assigned, so two such entries must not be taken for the same one.
  const bool same_document =
      reload_type == NO_RELOAD && pending_entry_index_ >= 0 && current &&
      pending_entry_index_ != last_committed_entry_index_ &&
      current->document_id() != 0 &&
      pending_entry_->document_id() == current->document_id();
  if (!web_contents_->NavigateToPendingEntry(pending_entry_, reload_type,
                                             same_document))
    DiscardNonCommittedEntries();
}

// Makes |entry| the last committed one. With 5 entries and index 1, an insertion keeps entries 0
// and 1, drops 2 to 4 and puts the new one at index 2. From the empty state (-1) it lands at 0.
void NavigationControllerImpl::InsertOrReplaceEntry(
    std::unique_ptr<NavigationEntryImpl> entry,
    bool replace) {
  // A replacement keeps the index and the forward history, but destroys the old entry. With
  // nothing committed there is nothing to replace, and the entry is appended.
  if (replace && last_committed_entry_index_ >= 0) {
    entries_[last_committed_entry_index_] = std::move(entry);
    return;
  }
  // A new entry drops the forward history.
  entries_.resize(last_committed_entry_index_ + 1);
  entries_.push_back(std::move(entry));
  last_committed_entry_index_ = GetEntryCount() - 1;
}

NavigationEntryImpl* NavigationControllerImpl::RendererDidCommit(
    const ViewHostMsg_DidCommitNavigation_Params& params) {
  if (pending_entry_ && params.nav_entry_id == pending_entry_->GetUniqueID()) {
    // Stays valid through the moves below: they pass on ownership, while the entry object stays
    // where it is.
    NavigationEntryImpl* committed = pending_entry_;
    committed->SetURL(params.url);
    // A new document; history moves and reloads keep their entry's id.
    if (committed->document_id() == 0)
      committed->set_document_id(next_document_id_++);
    // The new process has been made; later reloads of the entry stay in it.
    committed->set_needs_new_site_instance(false);
    // A reload or history move commits in place: the entry is already in the list, so just the
    // index changes.
    if (pending_entry_index_ >= 0) {
      last_committed_entry_index_ = pending_entry_index_;
      pending_entry_ = nullptr;
      pending_entry_index_ = -1;
    } else {
      // Ownership leaves |pending_owned_| here, which leaves no pending state behind, as the index
      // is already -1.
      std::unique_ptr<NavigationEntryImpl> entry = std::move(pending_owned_);
      pending_entry_ = nullptr;
      InsertOrReplaceEntry(std::move(entry), committed->should_replace_entry());
    }
    return committed;
  }
  if (params.nav_entry_id == 0) {
    // The page navigated by itself.
    DiscardNonCommittedEntries();
    std::unique_ptr<NavigationEntryImpl> entry(new NavigationEntryImpl(
        params.url, GURL(), PAGE_TRANSITION_LINK, std::string()));
    NavigationEntryImpl* committed = entry.get();
    // A navigation by the page is a new document, so it gets a fresh id and history moves between
    // it and older entries load.
    committed->set_document_id(next_document_id_++);
    InsertOrReplaceEntry(std::move(entry), false);
    return committed;
  }
  // A navigation the browser already moved past.
  return nullptr;
}

NavigationEntryImpl* NavigationControllerImpl::RendererDidNavigateWithinPage(
    const ViewHostMsg_DidNavigateWithinPage_Params& params) {
  if (params.nav_entry_id != 0) {
    // The traversal the browser asked for.
    if (!pending_entry_ || pending_entry_index_ < 0 ||
        params.nav_entry_id != pending_entry_->GetUniqueID())
      return nullptr;
    NavigationEntryImpl* committed = pending_entry_;
    committed->SetURL(params.url);
    committed->set_page_state(params.page_state);
    // The entry keeps its document id, so further traversals within the document remain possible.
    last_committed_entry_index_ = pending_entry_index_;
    pending_entry_ = nullptr;
    pending_entry_index_ = -1;
    return committed;
  }
  NavigationEntryImpl* current =
      NavigationEntryImpl::FromNavigationEntry(GetLastCommittedEntry());
  if (!current)
    return nullptr;
  // Changes the current entry in place: index, forward history and any pending navigation are
  // untouched.
  if (params.replace) {
    current->SetURL(params.url);
    current->set_page_state(params.page_state);
    return current;
  }
  // A pending history move would point past the entries a new one drops.
  if (pending_entry_index_ >= 0)
    DiscardNonCommittedEntries();
  std::unique_ptr<NavigationEntryImpl> entry(new NavigationEntryImpl(
      params.url, GURL(), PAGE_TRANSITION_LINK, std::string()));
  entry->set_page_state(params.page_state);
  // The shared id is what lets NavigateToPendingEntry() later traverse between this entry and its
  // neighbours instead of loading.
  entry->set_document_id(current->document_id());
  entry->SetIsOverridingUserAgent(current->GetIsOverridingUserAgent());
  entry->SetTitle(current->GetTitle());
  NavigationEntryImpl* committed = entry.get();
  // A pending new navigation survives this: it is owned apart from |entries_| and has no index
  // that the dropped forward history could invalidate.
  InsertOrReplaceEntry(std::move(entry), false);
  return committed;
}

}  // namespace content
