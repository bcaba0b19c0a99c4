// Copyright (c) The qv authors.

#include "engine_changes/node/root_certificates.h"

#include <stdlib.h>

#include <mutex>
#include <string>
#include <thread>

namespace node {
namespace crypto {
// libnode's own: builds the root store with the file's certificates (and
// warns on stderr when the file cannot be read), as its start-up does.
void UseExtraCaCerts(const std::string& file);
}  // namespace crypto
}  // namespace node

namespace qv {

namespace {

constexpr char kExtraCaCerts[] = "NODE_EXTRA_CA_CERTS";

std::string* g_held_file = nullptr;
std::thread* g_loader = nullptr;

std::mutex& WaitLock() {
  static auto* lock = new std::mutex();
  return *lock;
}

}  // namespace

void HoldBackExtraCaCerts() {
  const char* file = getenv(kExtraCaCerts);
  if (!file || !*file || g_held_file)
    return;
  g_held_file = new std::string(file);
  unsetenv(kExtraCaCerts);
}

void StartLoadingRootCertificates(bool started) {
  if (!g_held_file || g_loader)
    return;
  setenv(kExtraCaCerts, g_held_file->c_str(), 1);
  if (!started)
    return;
  const std::string file = *g_held_file;
  {
    std::lock_guard<std::mutex> hold(WaitLock());
    g_loader = new std::thread([file] { node::crypto::UseExtraCaCerts(file); });
  }
  atexit(&WaitForRootCertificates);
}

void WaitForRootCertificates() {
  std::lock_guard<std::mutex> hold(WaitLock());
  if (g_loader && g_loader->joinable())
    g_loader->join();
}

}  // namespace qv
