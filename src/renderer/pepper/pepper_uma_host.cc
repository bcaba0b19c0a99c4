/*
 * Answers a plug-in's histogram and crash-reporting messages in the renderer. A message is
 * unpacked by its type and passed to a handler, whose result code goes back as the return value.
 * The histogram handlers first check the name and the plug-in against facts copied from the host
 * at construction, then check the ranges, and then record. The crash-reporting query skips those
 * checks and asks the browser process instead.
 */
#include "src/renderer/pepper/pepper_uma_host.h"

#include <tuple>

#include "base/logging.h"
#include "base/metrics/histogram.h"
#include "base/sha1.h"
#include "base/strings/string_number_conversions.h"
#include "content/public/renderer/render_thread.h"
#include "content/public/renderer/renderer_ppapi_host.h"
#include "ppapi/proxy/ppapi_messages.h"
#include "src/common/qv_messages.h"

namespace qv {

namespace {

// Hashes the part of the name before its first dot: "A.B.C" is hashed as "A". Without a dot, find
// gives npos and the whole name is hashed. The 20-byte digest becomes 40 upper-case hexadecimal
// digits.
std::string HashPrefix(const std::string& histogram) {
  const std::string prefix = histogram.substr(0, histogram.find('.'));
  const std::string digest = base::SHA1HashString(prefix);
  return base::HexEncode(digest.data(), digest.size());
}

}  // namespace

// The set lookup compares text exactly, so this must be written in upper case, as HexEncode writes
// it.
const char PepperUMAHost::kAllowedHistogramPrefix[] =
    "67F60C2D477FDFB5BB26FCB746BBF1986B406FC4";
const char PepperUMAHost::kAllowedPluginBaseName[] = "libpdf.so";

// Everything needed from the host is read here; the pointer itself is not kept.
PepperUMAHost::PepperUMAHost(content::RendererPpapiHost* host,
                             PP_Instance instance)
    : document_url_(host->GetDocumentURL(instance)),
      is_plugin_in_process_(host->IsRunningInProcess()),
      plugin_base_name_(host->GetPluginPath().BaseName().value()) {
  allowed_histogram_prefixes_.insert(kAllowedHistogramPrefix);
  allowed_plugin_base_names_.insert(kAllowedPluginBaseName);
}

PepperUMAHost::~PepperUMAHost() = default;

// A message that cannot be unpacked leaves the switch and ends in PP_ERROR_FAILED, the same as an
// unknown type.
int32_t PepperUMAHost::OnResourceMessageReceived(const IPC::Message& call,
                                                 IPC::Message* reply) {
  switch (call.type()) {
    case PpapiHostMsg_UMA_HistogramCustomTimes::ID: {
      // The fields are name, sample, minimum, maximum and bucket count, in the order the handler
      // takes them.
      std::tuple<std::string, int64_t, int64_t, int64_t, uint32_t> p;
      if (!PpapiHostMsg_UMA_HistogramCustomTimes::Read(&call, &p))
        break;
      return OnHistogramCustomTimes(std::get<0>(p), std::get<1>(p),
                                    std::get<2>(p), std::get<3>(p),
                                    std::get<4>(p));
    }
    case PpapiHostMsg_UMA_HistogramCustomCounts::ID: {
      std::tuple<std::string, int32_t, int32_t, int32_t, uint32_t> p;
      if (!PpapiHostMsg_UMA_HistogramCustomCounts::Read(&call, &p))
        break;
      return OnHistogramCustomCounts(std::get<0>(p), std::get<1>(p),
                                     std::get<2>(p), std::get<3>(p),
                                     std::get<4>(p));
    }
    case PpapiHostMsg_UMA_HistogramEnumeration::ID: {
      std::tuple<std::string, int32_t, int32_t> p;
      if (!PpapiHostMsg_UMA_HistogramEnumeration::Read(&call, &p))
        break;
      return OnHistogramEnumeration(std::get<0>(p), std::get<1>(p),
                                    std::get<2>(p));
    }
    case PpapiHostMsg_UMA_IsCrashReportingEnabled::ID:
      return OnIsCrashReportingEnabled();
  }
  return PP_ERROR_FAILED;
}

// One passing test is enough. The hash test depends on the histogram's name alone, while the last
// test depends on the plug-in's file name alone and so admits every histogram name from that
// plug-in.
bool PepperUMAHost::IsHistogramAllowed(const std::string& histogram) const {
  // Calling rfind from position 0 matches at the very start or not at all, so this is a prefix
  // test: "NaCl.X" passes and "X.NaCl." does not.
  if (is_plugin_in_process_ && histogram.rfind("NaCl.", 0) == 0)
    return true;
  if (allowed_histogram_prefixes_.count(HashPrefix(histogram)))
    return true;
  if (allowed_plugin_base_names_.count(plugin_base_name_))
    return true;
  LOG(ERROR) << "Host or histogram name is not allowed to use the UMA API.";
  return false;
}

// Permission is checked before the numbers, so a name that is not allowed gets PP_ERROR_NOACCESS
// even when its range is bad too.
int32_t PepperUMAHost::OnHistogramCustomTimes(const std::string& name,
                                              int64_t sample,
                                              int64_t min,
                                              int64_t max,
                                              uint32_t bucket_count) {
  if (!IsHistogramAllowed(name))
    return PP_ERROR_NOACCESS;
  // The range must not be empty, and two buckets are the least accepted: the lowest and highest
  // buckets take the samples outside the range.
  if (max <= min || bucket_count < 2)
    return PP_ERROR_BADARGUMENT;
  base::StatisticsRecorder::Record(
      base::StatisticsRecorder::Kind::kTimes, name, min, max, bucket_count,
      base::StatisticsRecorder::kUmaTargetedHistogramFlag, sample);
  return PP_OK;
}

// Follows the same steps as OnHistogramCustomTimes, with 32-bit values and the counts kind.
int32_t PepperUMAHost::OnHistogramCustomCounts(const std::string& name,
                                               int32_t sample,
                                               int32_t min,
                                               int32_t max,
                                               uint32_t bucket_count) {
  if (!IsHistogramAllowed(name))
    return PP_ERROR_NOACCESS;
  if (min >= max || bucket_count < 2)
    return PP_ERROR_BADARGUMENT;
  // Record takes the sample last, after the flags, whereas the message carries it right after the
  // name.
  base::StatisticsRecorder::Record(
      base::StatisticsRecorder::Kind::kCounts, name, min, max, bucket_count,
      base::StatisticsRecorder::kUmaTargetedHistogramFlag, sample);
  return PP_OK;
}

// Uses one bucket per value. A boundary of 5 gives a minimum of 1, a maximum of 5 and 6 buckets:
// one each for 0 to 4, and a last one for 5 and above.
int32_t PepperUMAHost::OnHistogramEnumeration(const std::string& name,
                                              int32_t sample,
                                              int32_t boundary_value) {
  if (!IsHistogramAllowed(name))
    return PP_ERROR_NOACCESS;
  if (boundary_value <= 0)
    return PP_ERROR_BADARGUMENT;
  // The cast comes before the addition, so the largest int32_t boundary does not overflow a signed
  // type.
  base::StatisticsRecorder::Record(
      base::StatisticsRecorder::Kind::kLinear, name, 1, boundary_value,
      static_cast<uint32_t>(boundary_value) + 1,
      base::StatisticsRecorder::kUmaTargetedHistogramFlag, sample);
  return PP_OK;
}

// PP_OK means yes. A "no", a failed send and a missing render thread all give PP_ERROR_FAILED, so
// the plug-in cannot tell them apart.
int32_t PepperUMAHost::OnIsCrashReportingEnabled() {
  // Send fills this through the pointer in the message. Starting at false makes an unanswered
  // question count as "no".
  bool enabled = false;
  content::RenderThread* thread = content::RenderThread::Get();
  // The browser keeps no crash reports: it leaves the question unanswered,
  // which the channel turns into an error reply.
  if (!thread ||
      !thread->Send(new QvViewHostMsg_IsCrashReportingEnabled(&enabled)) ||
      !enabled) {
    return PP_ERROR_FAILED;
  }
  return PP_OK;
}

}  // namespace qv
