// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#include "chrome/process_singleton/process_singleton_posix_message.h"

#include "base/strings/string_number_conversions.h"

namespace process_singleton_internal {

// The first token opens a message from a later launch; the other two are the whole reply, sent
// without a NUL. The sender compares the reply as a complete string, so anything but an exact
// "ACK" counts as not accepted.
const char kStartToken[] = "START";
const char kAckToken[] = "ACK";
const char kRefusedToken[] = "NACK";

namespace {

const char kDelimiter = '\0';

// A NUL inside a field would read as a delimiter and shift the fields after it.
bool HasNul(const std::string& text) {
  return text.find(kDelimiter) != std::string::npos;
}

}  // namespace

bool EncodeStartMessage(const base::FilePath& current_directory,
                        const std::vector<std::string>& argv,
                        std::string* message) {
  if (argv.empty() || argv.size() > static_cast<size_t>(kMaxArguments) ||
      current_directory.empty() || HasNul(current_directory.value())) {
    return false;
  }
  std::string result(kStartToken);
  result.push_back(kDelimiter);
  result.append(current_directory.value());
  result.push_back(kDelimiter);
  // The count lets the parser notice a cut message: for "qv" and "--new" it is 2, and a message
  // ending after "qv" is refused.
  result.append(base::SizeTToString(argv.size()));
  for (const std::string& arg : argv) {
    if (HasNul(arg))
      return false;
    result.push_back(kDelimiter);
    result.append(arg);
    // Checked per argument, so an oversized command line stops the copying early.
    if (result.size() > kMaxMessageLength)
      return false;
  }
  // Done only on success, which keeps |message| untouched on failure.
  message->swap(result);
  return true;
}

bool ParseStartMessage(const std::string& message,
                       base::FilePath* current_directory,
                       std::vector<std::string>* argv,
                       std::string* error) {
  if (message.size() > kMaxMessageLength) {
    *error = "message too long";
    return false;
  }
  std::vector<std::string> tokens;
  size_t start = 0;
  while (true) {
    size_t end = message.find(kDelimiter, start);
    if (end == std::string::npos) {
      // The last field has no NUL after it. A trailing NUL therefore adds one more, empty
      // argument, which the count must include.
      tokens.push_back(message.substr(start));
      break;
    }
    tokens.push_back(message.substr(start, end - start));
    start = end + 1;
    // Three header tokens plus the arguments; stop early on floods of NULs.
    if (tokens.size() > static_cast<size_t>(kMaxArguments) + 3) {
      *error = "too many arguments";
      return false;
    }
  }
  if (tokens.size() < 3 || tokens[0] != kStartToken) {
    *error = "not a start message";
    return false;
  }
  base::FilePath cwd(tokens[1]);
  if (tokens[1].empty() || !cwd.IsAbsolute()) {
    *error = "current folder missing or relative";
    return false;
  }
  // At most nine digits, so the value stays below 1,000,000,000 and fits an int.
  const std::string& count = tokens[2];
  int argc = 0;
  // Digits only: StringToInt would take a sign or blanks.
  if (count.empty() || count.size() > 9 ||
      count.find_first_not_of("0123456789") != std::string::npos ||
      !base::StringToInt(count, &argc) || argc < 1 || argc > kMaxArguments) {
    *error = "bad argument count";
    return false;
  }
  // Three tokens are the header: with 5 tokens the count must be 2.
  if (tokens.size() - 3 != static_cast<size_t>(argc)) {
    *error = "argument count does not match";
    return false;
  }
  *current_directory = cwd;
  // The outputs are written only here, after the last check.
  argv->assign(tokens.begin() + 3, tokens.end());
  return true;
}

}  // namespace process_singleton_internal
