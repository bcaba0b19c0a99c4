// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#ifndef CHROME_PROCESS_SINGLETON_PROCESS_SINGLETON_POSIX_MESSAGE_H_
#define CHROME_PROCESS_SINGLETON_PROCESS_SINGLETON_POSIX_MESSAGE_H_

#include <stddef.h>

#include <string>
#include <vector>

#include "base/files/file_path.h"

// The hand-over message a later launch sends to the running instance:
// "START\0<cwd>\0<argc>\0<arg0>\0<arg1>...", NUL-separated, no trailing NUL.
namespace process_singleton_internal {

extern const char kStartToken[];
extern const char kAckToken[];
extern const char kRefusedToken[];

// Longer messages are refused unread; a real command line is far shorter.
constexpr size_t kMaxMessageLength = 1 << 20;
// More arguments than this are refused (a bound on the work per message).
constexpr int kMaxArguments = 64 * 1024;

// Builds the message. False (and |message| untouched) when an argument or
// the folder holds a NUL, |argv| is empty, or the result would be too long.
bool EncodeStartMessage(const base::FilePath& current_directory,
                        const std::vector<std::string>& argv,
                        std::string* message);

// Splits a message. False, with a short reason in |error|, for anything that
// is not exactly the form above: another token, an empty or relative folder,
// a count that is not a positive decimal or does not match the arguments.
bool ParseStartMessage(const std::string& message,
                       base::FilePath* current_directory,
                       std::vector<std::string>* argv,
                       std::string* error);

}  // namespace process_singleton_internal

#endif  // CHROME_PROCESS_SINGLETON_PROCESS_SINGLETON_POSIX_MESSAGE_H_
