// Copyright (c) The qv authors.
//
// libuv is shared with the prebuilt Node library, so it cannot gain a new
// entry point; this is built on the public calls instead. uv_async_send()
// marks the handle pending and writes the loop's wake-up descriptor only
// when the handle was not pending yet. When it was, the write is repeated
// here so that every call leaves one wake-up on the loop: a loop blocked in
// uv_run(UV_RUN_ONCE) returns once per post, as the pump expects. The extra
// write lands on the loop's own eventfd (or pipe), which libuv drains before
// it dispatches pending async handles, so it never runs a callback twice.

#include "engine_changes/libuv/uv_async_send_qv.h"

#include <errno.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

namespace {

std::atomic<unsigned long long> g_posted{0};

// The descriptor libuv writes to wake |loop|: a separate write end when the
// loop uses a pipe, else the eventfd it also reads from.
int WakeDescriptor(uv_loop_t* loop) {
  return loop->async_wfd != -1 ? loop->async_wfd : loop->async_io_watcher.fd;
}

void PostExtraWakeUp(uv_loop_t* loop) {
  int fd = WakeDescriptor(loop);
  if (fd < 0)
    return;
  ssize_t written;
  if (loop->async_wfd != -1) {
    static const char kByte = 0;
    do {
      written = write(fd, &kByte, 1);
    } while (written == -1 && errno == EINTR);
  } else {
    const uint64_t one = 1;
    do {
      written = write(fd, &one, sizeof(one));
    } while (written == -1 && errno == EINTR);
  }
  // EAGAIN means the descriptor already holds a wake-up: nothing is lost.
}

}  // namespace

extern "C" {

int uv_async_send_qv(uv_async_t* handle) {
  if (!handle || handle->type != UV_ASYNC || !handle->loop)
    return -1;
  if (__atomic_load_n(&handle->pending, __ATOMIC_SEQ_CST) != 0)
    PostExtraWakeUp(handle->loop);  // uv_async_send() would not wake again.
  if (uv_async_send(handle) != 0)
    return -1;
  g_posted.fetch_add(1, std::memory_order_relaxed);
  return 0;
}

unsigned long long uv_async_send_qv_count(void) {
  return g_posted.load(std::memory_order_relaxed);
}

}  // extern "C"
