// Copyright (c) The qv authors.
// Deleters used by DeleteSoon / ReleaseSoon. A class with a private
// destructor befriends base::DeleteHelper<T>.

#ifndef BASE_TASK_SEQUENCED_TASK_RUNNER_HELPERS_H_
#define BASE_TASK_SEQUENCED_TASK_RUNNER_HELPERS_H_

namespace base {

template <class T>
class DeleteHelper {
 public:
  static void DoDelete(const T* object) { delete object; }
};

template <class T>
class ReleaseHelper {
 public:
  static void DoRelease(const T* object) { object->Release(); }
};

}  // namespace base

#endif  // BASE_TASK_SEQUENCED_TASK_RUNNER_HELPERS_H_
