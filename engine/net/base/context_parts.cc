// Copyright (c) The qv authors.

#include "net/base/context_parts.h"

namespace net {

ChannelIDService::ChannelIDService(
    DefaultChannelIDStore* store,
    const scoped_refptr<base::TaskRunner>& task_runner)
    : store_(store), task_runner_(task_runner) {}

ChannelIDService::~ChannelIDService() {
  delete store_;
}

}  // namespace net
