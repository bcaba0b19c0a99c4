// Copyright (c) The qv authors.
// A wake-up for libuv async handles that is posted on every call.

#ifndef ENGINE_CHANGES_LIBUV_UV_ASYNC_SEND_QV_H_
#define ENGINE_CHANGES_LIBUV_UV_ASYNC_SEND_QV_H_

#include <uv.h>

extern "C" {

// Like uv_async_send(), but wakes the handle's loop on every call, also when
// a wake-up is already pending (uv_async_send() then returns without waking
// the loop again). Returns -1 unless |handle| is an initialised async handle,
// else 0. Safe to call from any thread.
int uv_async_send_qv(uv_async_t* handle);

// Number of wake-ups uv_async_send_qv() has posted in this process.
unsigned long long uv_async_send_qv_count(void);

}  // extern "C"

#endif  // ENGINE_CHANGES_LIBUV_UV_ASYNC_SEND_QV_H_
