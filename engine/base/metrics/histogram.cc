/*
 * Keeps a process-wide table of histograms by name, created on first use and guarded by one mutex.
 * Record() fixes a histogram's kind, range and bucket count from its first call and refuses later
 * calls that disagree. Find() copies an entry out under the lock, so callers never hold a
 * reference into the table.
 */
#include "base/metrics/histogram.h"

#include <map>
#include <mutex>

namespace base {

namespace {

// No more than this many histograms, or samples of one, are kept.
constexpr size_t kMaxHistograms = 1000;
constexpr size_t kMaxSamples = 10000;

// Allocated once and never deleted, so recording still works while other static objects are being
// destroyed at exit.
std::mutex& Lock() {
  static auto* lock = new std::mutex;
  return *lock;
}

std::map<std::string, StatisticsRecorder::Histogram>& Histograms() {
  static auto* histograms =
      new std::map<std::string, StatisticsRecorder::Histogram>;
  return *histograms;
}

}  // namespace

// static
bool StatisticsRecorder::Record(Kind kind,
                                const std::string& name,
                                int64_t min,
                                int64_t max,
                                uint32_t bucket_count,
                                int flags,
                                int64_t sample) {
  std::lock_guard<std::mutex> hold(Lock());
  auto it = Histograms().find(name);
  if (it == Histograms().end()) {
    // A full table refuses new names only; existing histograms still take samples.
    if (Histograms().size() >= kMaxHistograms)
      return false;
    it = Histograms()
             .emplace(name,
                      Histogram{name, kind, min, max, bucket_count, flags, {}})
             .first;
  }
  Histogram& histogram = it->second;
  // Flags are not compared: those of the first call stay.
  if (histogram.kind != kind || histogram.min != min || histogram.max != max ||
      histogram.bucket_count != bucket_count) {
    return false;
  }
  // Past the cap the sample is dropped, yet the call still returns true.
  if (histogram.samples.size() < kMaxSamples)
    histogram.samples.push_back(sample);
  return true;
}

// static
bool StatisticsRecorder::Find(const std::string& name, Histogram* histogram) {
  std::lock_guard<std::mutex> hold(Lock());
  auto it = Histograms().find(name);
  if (it == Histograms().end())
    return false;
  *histogram = it->second;
  return true;
}

// static
void StatisticsRecorder::ResetForTesting() {
  std::lock_guard<std::mutex> hold(Lock());
  Histograms().clear();
}

}  // namespace base
