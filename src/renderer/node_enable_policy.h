// Copyright (c) The qv authors.
// Which pages get Node: the decision of ShouldEnableNode, apart from the
// frame it is asked for, so that it can be checked case by case.

#ifndef SRC_RENDERER_NODE_ENABLE_POLICY_H_
#define SRC_RENDERER_NODE_ENABLE_POLICY_H_

#include "url/gurl.h"

class URLPatternSet;

namespace qv {

struct NodeEnableQuery {
  // The frame's document URL (may be empty).
  GURL document_url;
  // The frame's fallback URL, used when the document URL is empty.
  bool has_fallback_url = false;
  GURL fallback_url;
  // The view's "node-remote" patterns; null for none.
  const URLPatternSet* node_remote = nullptr;
  // The renderer was started with "nodejs".
  bool nodejs_switch = false;
  // The frame's own <iframe> carries "qvdisable".
  bool qv_disabled_child_frame = false;
};

// The URL the decision looks at: the document URL, or the fallback URL
// when the document URL is empty and a fallback was set.
GURL NodeEnableURL(const NodeEnableQuery& query);

// The "qv" scheme, or a URL that is not valid.
bool IsQvOrInvalidURL(const GURL& url);

// False without "nodejs" or inside a "qvdisable" iframe (which wins over a
// "node-remote" match); otherwise true for a URL that matches "node-remote"
// and for the schemes "file", "qv", "chrome-extension" and "app", and for
// an invalid URL.
bool ShouldEnableNode(const NodeEnableQuery& query);

}  // namespace qv

#endif  // SRC_RENDERER_NODE_ENABLE_POLICY_H_
