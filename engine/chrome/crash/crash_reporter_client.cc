#include "chrome/crash/crash_reporter_client.h"

namespace crash_reporter {

namespace {
CrashReporterClient* g_client = nullptr;
bool g_initialized = false;
}  // namespace

bool CrashReporterClient::GetCollectStatsConsent() {
  return false;
}

std::string CrashReporterClient::GetProductName() {
  return "qv";
}

void SetCrashReporterClient(CrashReporterClient* client) {
  g_client = client;
}

CrashReporterClient* GetCrashReporterClient() {
  return g_client;
}

void InitializeCrashReporting(const std::string& process_type) {
  g_initialized = g_client != nullptr;
}

bool IsCrashReportingInitialized() {
  return g_initialized;
}

}  // namespace crash_reporter
