// Copyright (c) The qv authors.

#include "ipc/ipc_message_filter.h"

namespace IPC {

// Gives the filter hooks do-nothing defaults, so a subclass overrides only those it needs.
MessageFilter::MessageFilter() = default;
MessageFilter::~MessageFilter() = default;

void MessageFilter::OnFilterAdded(Sender* sender) {}
void MessageFilter::OnFilterRemoved() {}
void MessageFilter::OnChannelConnected(int32_t peer_pid) {}
void MessageFilter::OnChannelError() {}
void MessageFilter::OnChannelClosing() {}

// False leaves the message unhandled, so the listener can still get it.
bool MessageFilter::OnMessageReceived(const Message& message) {
  return false;
}

}  // namespace IPC
