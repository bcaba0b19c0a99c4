#ifndef BLINK_PUBLIC_WEB_WEB_HISTORY_COMMIT_TYPE_H_
#define BLINK_PUBLIC_WEB_WEB_HISTORY_COMMIT_TYPE_H_

namespace blink {

// How a same-document navigation changes the session history.
enum WebHistoryCommitType {
  // A new entry: pushState, a fragment navigation.
  WebStandardCommit,
  // The current entry changes: replaceState.
  WebHistoryInertCommit,
  // The embedder's traversal (navigateWithinDocument) to another entry.
  WebBackForwardCommit,
};

}  // namespace blink

#endif  // BLINK_PUBLIC_WEB_WEB_HISTORY_COMMIT_TYPE_H_
