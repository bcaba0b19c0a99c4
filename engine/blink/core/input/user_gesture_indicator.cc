// Copyright (c) The qv authors.

#include "blink/core/input/user_gesture_indicator.h"

namespace blink {

// Tracks user activation in statics shared by all scopes: the constructor arms it, the destructor
// stamps the time it ended, and the checks read both. Consuming or resetting disarms it even
// inside an open scope, until another scope starts.
int UserGestureIndicator::depth_ = 0;
bool UserGestureIndicator::active_ = false;
std::chrono::steady_clock::time_point UserGestureIndicator::last_end_;

UserGestureIndicator::UserGestureIndicator() {
  ++depth_;
  active_ = true;
}

UserGestureIndicator::~UserGestureIndicator() {
  --depth_;
  last_end_ = std::chrono::steady_clock::now();
}

bool UserGestureIndicator::ProcessingUserGesture() {
  if (!active_)
    return false;
  if (depth_ > 0)
    return true;
  return std::chrono::steady_clock::now() - last_end_ <= kActivationLifetime;
}

bool UserGestureIndicator::ConsumeUserGesture() {
  if (!ProcessingUserGesture())
    return false;
  active_ = false;
  return true;
}

void UserGestureIndicator::Reset() {
  active_ = false;
}

}  // namespace blink
