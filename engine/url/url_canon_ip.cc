// Copyright (c) The qv authors.
// IPv4 and IPv6 literals in hosts.

#include <stdint.h>

#include <string>
#include <vector>

#include "url/url_canon.h"

namespace url {

namespace {

// Reads one IPv4 component: "0x" hex, a leading "0" octal, else decimal.
// Answers false when a digit does not fit the radix; |*value| saturates above
// 32 bits so that overflow is detected without wrapping.
bool ParseIPv4Number(const std::string& text, uint64_t* value) {
  int radix = 10;
  size_t i = 0;
  if (text.size() >= 2 && text[0] == '0' &&
      (text[1] == 'x' || text[1] == 'X')) {
    radix = 16;
    i = 2;
  } else if (text.size() >= 2 && text[0] == '0') {
    radix = 8;
    i = 1;
  }
  uint64_t result = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      return false;
    if (digit >= radix)
      return false;
    if (result <= 0xFFFFFFFFull)
      result = result * radix + digit;
  }
  *value = result;
  return true;
}

// Parses 1 to 4 hex digits.
bool ParseHexGroup(const std::string& text, uint16_t* value) {
  if (text.empty() || text.size() > 4)
    return false;
  uint32_t result = 0;
  for (char c : text) {
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else
      return false;
    result = result * 16 + digit;
  }
  *value = static_cast<uint16_t>(result);
  return true;
}

// Strict dotted decimal (four parts, each 0..255), as allowed at the end of
// an IPv6 literal.
bool ParseDottedQuad(const std::string& text, uint16_t* high, uint16_t* low) {
  uint32_t bytes[4];
  size_t pos = 0;
  for (int i = 0; i < 4; ++i) {
    size_t end = text.find('.', pos);
    if (i == 3)
      end = text.size();
    if (end == std::string::npos || end == pos || end - pos > 3)
      return false;
    uint32_t value = 0;
    for (size_t j = pos; j < end; ++j) {
      if (text[j] < '0' || text[j] > '9')
        return false;
      value = value * 10 + (text[j] - '0');
    }
    if (value > 255)
      return false;
    bytes[i] = value;
    pos = end + 1;
  }
  *high = static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
  *low = static_cast<uint16_t>(bytes[2] << 8 | bytes[3]);
  return true;
}

// Parses groups separated by ':'; only the last group of the whole address
// may be a dotted quad.
bool ParseGroups(const std::string& text,
                 bool may_end_with_quad,
                 std::vector<uint16_t>* groups) {
  if (text.empty())
    return true;
  size_t pos = 0;
  while (true) {
    size_t end = text.find(':', pos);
    std::string part = text.substr(
        pos, end == std::string::npos ? std::string::npos : end - pos);
    bool last = end == std::string::npos;
    uint16_t value;
    if (last && may_end_with_quad && part.find('.') != std::string::npos) {
      uint16_t low;
      if (!ParseDottedQuad(part, &value, &low))
        return false;
      groups->push_back(value);
      groups->push_back(low);
    } else {
      if (!ParseHexGroup(part, &value))
        return false;
      groups->push_back(value);
    }
    if (last)
      return true;
    pos = end + 1;
  }
}

}  // namespace

HostFamily CanonicalizeIPv4(const std::string& host, std::string* output) {
  std::string text = host;
  if (text.size() > 1 && text.back() == '.')
    text.pop_back();  // One trailing dot is allowed, as in DNS names.
  std::vector<std::string> parts;
  size_t pos = 0;
  while (true) {
    size_t dot = text.find('.', pos);
    parts.push_back(text.substr(
        pos, dot == std::string::npos ? std::string::npos : dot - pos));
    if (dot == std::string::npos)
      break;
    pos = dot + 1;
    if (parts.size() > 4)
      return NEUTRAL;
  }
  if (parts.size() > 4)
    return NEUTRAL;
  uint64_t values[4];
  for (size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].empty() || !ParseIPv4Number(parts[i], &values[i]))
      return NEUTRAL;
  }
  // Every part but the last is one byte; the last fills the remaining bytes.
  size_t count = parts.size();
  for (size_t i = 0; i + 1 < count; ++i) {
    if (values[i] > 255)
      return BROKEN;
  }
  uint64_t last_limit = 1ull << (8 * (5 - count));
  if (values[count - 1] >= last_limit)
    return BROKEN;
  uint32_t address = static_cast<uint32_t>(values[count - 1]);
  for (size_t i = 0; i + 1 < count; ++i)
    address |= static_cast<uint32_t>(values[i]) << (8 * (3 - i));
  output->clear();
  for (int shift = 24; shift >= 0; shift -= 8) {
    output->append(std::to_string((address >> shift) & 0xFF));
    if (shift)
      output->push_back('.');
  }
  return IPV4;
}

HostFamily CanonicalizeIPv6(const std::string& host, std::string* output) {
  std::vector<uint16_t> head;
  std::vector<uint16_t> tail;
  size_t gap = host.find("::");
  bool has_gap = gap != std::string::npos;
  if (has_gap) {
    if (host.find("::", gap + 1) != std::string::npos)
      return BROKEN;
    if (!ParseGroups(host.substr(0, gap), false, &head) ||
        !ParseGroups(host.substr(gap + 2), true, &tail))
      return BROKEN;
    if (head.size() + tail.size() > 7)
      return BROKEN;
  } else {
    if (!ParseGroups(host, true, &head) || head.size() != 8)
      return BROKEN;
  }
  uint16_t groups[8] = {};
  for (size_t i = 0; i < head.size(); ++i)
    groups[i] = head[i];
  for (size_t i = 0; i < tail.size(); ++i)
    groups[8 - tail.size() + i] = tail[i];

  // The first longest run of two or more zero groups becomes "::".
  int best_begin = -1;
  int best_len = 1;
  for (int i = 0; i < 8;) {
    if (groups[i] != 0) {
      ++i;
      continue;
    }
    int j = i;
    while (j < 8 && groups[j] == 0)
      ++j;
    if (j - i > best_len) {
      best_begin = i;
      best_len = j - i;
    }
    i = j;
  }

  static const char kHex[] = "0123456789abcdef";
  output->clear();
  for (int i = 0; i < 8; ++i) {
    if (i == best_begin) {
      output->append(i == 0 ? "::" : ":");
      i += best_len - 1;
      continue;
    }
    char buffer[5];
    int len = 0;
    bool started = false;
    for (int shift = 12; shift >= 0; shift -= 4) {
      int digit = (groups[i] >> shift) & 0xF;
      if (digit || started || shift == 0) {
        buffer[len++] = kHex[digit];
        started = true;
      }
    }
    output->append(buffer, len);
    if (i < 7)
      output->push_back(':');
  }
  return IPV6;
}

}  // namespace url
