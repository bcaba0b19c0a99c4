// The embedder's crash-reporting client. Crash reports are not collected on
// this platform: the engine keeps the client and the process type it was
// started for, and a crash ends the process with the usual signal.

#ifndef CHROME_CRASH_CRASH_REPORTER_CLIENT_H_
#define CHROME_CRASH_CRASH_REPORTER_CLIENT_H_

#include <string>

namespace crash_reporter {

class CrashReporterClient {
 public:
  CrashReporterClient() {}
  virtual ~CrashReporterClient() {}

  // Whether the user agreed to send reports.
  virtual bool GetCollectStatsConsent();
  virtual std::string GetProductName();
};

void SetCrashReporterClient(CrashReporterClient* client);
CrashReporterClient* GetCrashReporterClient();

// Starts crash reporting for |process_type| ("" is the browser).
void InitializeCrashReporting(const std::string& process_type);
bool IsCrashReportingInitialized();

}  // namespace crash_reporter

#endif  // CHROME_CRASH_CRASH_REPORTER_CLIENT_H_
