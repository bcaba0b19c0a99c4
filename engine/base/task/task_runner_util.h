// Copyright (c) The qv authors.
// PostTaskAndReplyWithResult: runs |task| on |task_runner| and hands its
// result to |reply| on the calling thread.

#ifndef BASE_TASK_TASK_RUNNER_UTIL_H_
#define BASE_TASK_TASK_RUNNER_UTIL_H_

#include <memory>
#include <utility>

#include "base/bind.h"
#include "base/callback.h"
#include "base/location.h"
#include "base/task/task_runner.h"

namespace base {
namespace internal {

template <typename ReturnType>
void ReturnAsParamAdapter(const Callback<ReturnType()>& func,
                          ReturnType* result) {
  *result = func.Run();
}

template <typename TaskReturnType, typename ReplyArgType>
void ReplyAdapter(const Callback<void(ReplyArgType)>& callback,
                  TaskReturnType* result) {
  callback.Run(std::move(*result));
}

}  // namespace internal

// The result lives in storage owned by the reply, so it is freed on the
// calling thread even when the reply never runs there.
template <typename TaskReturnType, typename ReplyArgType>
bool PostTaskAndReplyWithResult(TaskRunner* task_runner,
                                const tracked_objects::Location& from_here,
                                const Callback<TaskReturnType()>& task,
                                const Callback<void(ReplyArgType)>& reply) {
  TaskReturnType* result = new TaskReturnType();
  return task_runner->PostTaskAndReply(
      from_here,
      Bind(&internal::ReturnAsParamAdapter<TaskReturnType>, task,
           Unretained(result)),
      Bind(&internal::ReplyAdapter<TaskReturnType, ReplyArgType>, reply,
           Owned(result)));
}

}  // namespace base

#endif  // BASE_TASK_TASK_RUNNER_UTIL_H_
