// Copyright (c) The qv authors.

#ifndef BLINK_PUBLIC_WEB_WEB_NAVIGATION_POLICY_H_
#define BLINK_PUBLIC_WEB_WEB_NAVIGATION_POLICY_H_

namespace blink {

// Two enums with explicit values: one says what becomes of a navigation, from ignoring it to
// opening a popup, the other what started it. WebViewClient receives the first in createView() and
// openURL().
enum WebNavigationPolicy {
  WebNavigationPolicyIgnore = 0,
  WebNavigationPolicyDownload = 1,
  WebNavigationPolicyCurrentTab = 2,
  WebNavigationPolicyNewBackgroundTab = 3,
  WebNavigationPolicyNewForegroundTab = 4,
  WebNavigationPolicyNewWindow = 5,
  WebNavigationPolicyNewPopup = 6,
};

enum WebNavigationType {
  WebNavigationTypeLinkClicked = 0,
  WebNavigationTypeFormSubmitted = 1,
  WebNavigationTypeBackForward = 2,
  WebNavigationTypeReload = 3,
  WebNavigationTypeFormResubmitted = 4,
  WebNavigationTypeOther = 5,
};

}  // namespace blink

#endif  // BLINK_PUBLIC_WEB_WEB_NAVIGATION_POLICY_H_
