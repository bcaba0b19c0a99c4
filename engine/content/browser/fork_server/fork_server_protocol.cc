/*
 * Packs a request into one flat byte string and unpacks it again: three 32-bit words in host byte
 * order (magic, argv count, env count), then each string with its NUL, argv first. The counts are
 * what separate the two lists on decoding. A reply is a bare int32_t copied as bytes.
 */
#include "content/browser/fork_server/fork_server_protocol.h"

#include <string.h>

namespace content {
namespace fork_server {

namespace {

constexpr uint32_t kMagic = 0x51564653;  // "QVFS"
constexpr size_t kHeaderBytes = 3 * sizeof(uint32_t);

void PutWord(std::string* out, uint32_t value) {
  out->append(reinterpret_cast<const char*>(&value), sizeof(value));
}

// Copies with memcpy because |at| need not be aligned for a uint32_t.
uint32_t GetWord(const char* at) {
  uint32_t value;
  memcpy(&value, at, sizeof(value));
  return value;
}

bool AppendStrings(const std::vector<std::string>& strings, std::string* out) {
  for (const std::string& text : strings) {
    if (text.find('\0') != std::string::npos)
      return false;
    out->append(text);
    out->push_back('\0');
    // The size includes the header, and exactly kMaxRequestBytes still passes, as it does in
    // DecodeRequest.
    if (out->size() > kMaxRequestBytes)
      return false;
  }
  return true;
}

}  // namespace

bool EncodeRequest(const Request& request, std::string* out) {
  out->clear();
  if (request.argv.empty() || request.argv[0].empty())
    return false;
  PutWord(out, kMagic);
  PutWord(out, static_cast<uint32_t>(request.argv.size()));
  PutWord(out, static_cast<uint32_t>(request.env.size()));
  return AppendStrings(request.argv, out) && AppendStrings(request.env, out);
}

bool DecodeRequest(const char* data, size_t size, Request* out) {
  out->argv.clear();
  out->env.clear();
  if (size < kHeaderBytes || size > kMaxRequestBytes ||
      GetWord(data) != kMagic) {
    return false;
  }
  const uint32_t argc = GetWord(data + sizeof(uint32_t));
  const uint32_t envc = GetWord(data + 2 * sizeof(uint32_t));
  // Every string takes at least its NUL.
  if (argc == 0 || argc > size || envc > size - argc)
    return false;
  const char* at = data + kHeaderBytes;
  const char* end = data + size;
  // argc + envc cannot wrap, being at most |size| here. With argc 2 and envc 1, strings 0 and 1 go
  // to argv and string 2 to env.
  for (uint32_t i = 0; i < argc + envc; ++i) {
    const void* nul = memchr(at, '\0', end - at);
    if (!nul)
      return false;
    const char* stop = static_cast<const char*>(nul);
    (i < argc ? out->argv : out->env).emplace_back(at, stop);
    at = stop + 1;
  }
  // Bytes left over after the last counted string make the request invalid.
  return at == end && !out->argv[0].empty();
}

void EncodeReply(int32_t pid_or_error, char out[kReplyBytes]) {
  memcpy(out, &pid_or_error, kReplyBytes);
}

int32_t DecodeReply(const char in[kReplyBytes]) {
  int32_t value;
  memcpy(&value, in, kReplyBytes);
  return value;
}

}  // namespace fork_server
}  // namespace content
