// Histograms the process records: named, of one kind and shape each,
// holding every sample. Thread-safe.

#ifndef BASE_METRICS_HISTOGRAM_H_
#define BASE_METRICS_HISTOGRAM_H_

#include <cstdint>
#include <string>
#include <vector>

namespace base {

class StatisticsRecorder {
 public:
  enum class Kind { kTimes, kCounts, kLinear };
  // Uploaded with the user's metrics (the flag of the histograms pages'
  // plug-ins record).
  static constexpr int kUmaTargetedHistogramFlag = 1;

  struct Histogram {
    std::string name;
    Kind kind;
    int64_t min;
    int64_t max;
    uint32_t bucket_count;
    int flags;
    std::vector<int64_t> samples;
  };

  // Adds |sample| to |name|, made with this shape on first use. False
  // (nothing recorded) when |name| exists with another kind or shape.
  static bool Record(Kind kind,
                     const std::string& name,
                     int64_t min,
                     int64_t max,
                     uint32_t bucket_count,
                     int flags,
                     int64_t sample);
  // A copy of |name|; false when there is none.
  static bool Find(const std::string& name, Histogram* histogram);
  static void ResetForTesting();
};

}  // namespace base

#endif  // BASE_METRICS_HISTOGRAM_H_
