// A request to open a URL, as pages and the embedder make them.

#ifndef CONTENT_PUBLIC_BROWSER_PAGE_NAVIGATOR_H_
#define CONTENT_PUBLIC_BROWSER_PAGE_NAVIGATOR_H_

#include <string>

#include "content/public/common/page_transition_types.h"
#include "url/gurl.h"

namespace content {

enum WindowOpenDisposition {
  UNKNOWN,
  SUPPRESS_OPEN,
  CURRENT_TAB,
  SINGLETON_TAB,
  NEW_FOREGROUND_TAB,
  NEW_BACKGROUND_TAB,
  NEW_POPUP,
  NEW_WINDOW,
  SAVE_TO_DISK,
  OFF_THE_RECORD,
  IGNORE_ACTION,
  WINDOW_OPEN_DISPOSITION_LAST = IGNORE_ACTION
};

struct OpenURLParams {
  OpenURLParams(const GURL& url,
                const GURL& referrer,
                WindowOpenDisposition disposition,
                PageTransition transition,
                bool is_renderer_initiated)
      : url(url),
        referrer(referrer),
        disposition(disposition),
        transition(transition),
        is_renderer_initiated(is_renderer_initiated) {}

  GURL url;
  GURL referrer;
  std::string extra_headers;
  // -1 for the main frame.
  int64_t frame_tree_node_id = -1;
  WindowOpenDisposition disposition;
  PageTransition transition;
  bool is_renderer_initiated;
  bool should_replace_current_entry = false;
  bool user_gesture = false;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_PAGE_NAVIGATOR_H_
