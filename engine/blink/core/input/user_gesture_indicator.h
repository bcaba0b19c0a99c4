// Copyright (c) The qv authors.
// Whether script runs because of the user: a scope marks the dispatch of a
// user's input event, and the activation it gives stays usable for a short
// time after it (a timer or a promise the handler starts), until a check that
// uses it up consumes it. The renderer's main thread only.

#ifndef BLINK_CORE_INPUT_USER_GESTURE_INDICATOR_H_
#define BLINK_CORE_INPUT_USER_GESTURE_INDICATOR_H_

#include <chrono>

namespace blink {

class UserGestureIndicator {
 public:
  // How long an activation outlives the event that gave it.
  static constexpr std::chrono::milliseconds kActivationLifetime{5000};

  // Marks a user's input event being dispatched for this scope's lifetime.
  UserGestureIndicator();
  ~UserGestureIndicator();
  UserGestureIndicator(const UserGestureIndicator&) = delete;
  UserGestureIndicator& operator=(const UserGestureIndicator&) = delete;

  // True inside a scope or within kActivationLifetime after the last one
  // ended, unless consumed since.
  static bool ProcessingUserGesture();
  // ProcessingUserGesture(), and uses the activation up (pop-ups).
  static bool ConsumeUserGesture();
  // Forgets every activation (a new document).
  static void Reset();

 private:
  static int depth_;
  static bool active_;
  static std::chrono::steady_clock::time_point last_end_;
};

}  // namespace blink

#endif  // BLINK_CORE_INPUT_USER_GESTURE_INDICATOR_H_
