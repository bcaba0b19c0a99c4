// Copyright (c) The qv authors.
// Whether the script running now runs because of the user's input (an
// input event being dispatched, or within the short time its activation
// lasts). The renderer's main thread only.

#ifndef BLINK_PUBLIC_WEB_WEB_USER_GESTURE_INDICATOR_H_
#define BLINK_PUBLIC_WEB_WEB_USER_GESTURE_INDICATOR_H_

namespace blink {

class WebUserGestureIndicator {
 public:
  static bool isProcessingUserGesture();
};

}  // namespace blink

#endif  // BLINK_PUBLIC_WEB_WEB_USER_GESTURE_INDICATOR_H_
