// Copyright (c) The qv authors.

#ifndef IPC_IPC_CHANNEL_HANDLE_H_
#define IPC_IPC_CHANNEL_HANDLE_H_

#include <string>

namespace IPC {

// One end of a connected socket pair. The channel made from it owns the
// descriptor and closes it.
struct ChannelHandle {
  ChannelHandle() = default;
  explicit ChannelHandle(int fd) : fd(fd) {}
  ChannelHandle(const std::string& name, int fd) : name(name), fd(fd) {}

  std::string name;
  int fd = -1;
};

}  // namespace IPC

#endif  // IPC_IPC_CHANNEL_HANDLE_H_
