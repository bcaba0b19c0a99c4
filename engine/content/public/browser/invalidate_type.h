#ifndef CONTENT_PUBLIC_BROWSER_INVALIDATE_TYPE_H_
#define CONTENT_PUBLIC_BROWSER_INVALIDATE_TYPE_H_

namespace content {

// What changed, for WebContentsDelegate::NavigationStateChanged.
enum InvalidateTypes {
  INVALIDATE_TYPE_URL = 1 << 0,
  INVALIDATE_TYPE_TAB = 1 << 1,
  INVALIDATE_TYPE_LOAD = 1 << 2,
  INVALIDATE_TYPE_PAGE_ACTIONS = 1 << 3,
  INVALIDATE_TYPE_TITLE = 1 << 4,
  INVALIDATE_TYPE_ALL = (1 << 5) - 1,
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_INVALIDATE_TYPE_H_
