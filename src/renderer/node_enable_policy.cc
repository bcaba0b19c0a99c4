// Copyright (c) The qv authors.

#include "src/renderer/node_enable_policy.h"

#include "url/url_pattern_set.h"

namespace qv {

// The fallback needs an empty document URL. A document URL that is not empty but fails to parse is
// returned as it is.
GURL NodeEnableURL(const NodeEnableQuery& query) {
  if (query.document_url.is_empty() && query.has_fallback_url)
    return query.fallback_url;
  return query.document_url;
}

// An empty GURL is not valid either, so a query that yields no URL at all gives true here.
bool IsQvOrInvalidURL(const GURL& url) {
  return url.SchemeIs("qv") || !url.is_valid();
}

bool ShouldEnableNode(const NodeEnableQuery& query) {
  const GURL url = NodeEnableURL(query);
  const bool remote = query.node_remote && query.node_remote->MatchesURL(url);
  if (!query.nodejs_switch)
    return false;
  if (query.qv_disabled_child_frame)
    return false;
  return remote || url.SchemeIs("file") || IsQvOrInvalidURL(url) ||
         url.SchemeIs("chrome-extension") || url.SchemeIs("app");
}

}  // namespace qv
