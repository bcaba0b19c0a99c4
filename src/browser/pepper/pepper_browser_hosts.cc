#include "src/browser/pepper/pepper_browser_hosts.h"

#include <time.h>

#include <memory>
#include <tuple>

#include "base/logging.h"
#include "base/pickle.h"
#include "base/strings/utf_string_conversions.h"
#include "content/public/browser/browser_ppapi_host.h"
#include "content/public/browser/child_process_security_policy.h"
#include "content/public/browser/isolated_context.h"
#include "content/public/common/pepper_plugin_info.h"
#include "ppapi/proxy/ppapi_messages.h"
#include "ui/clipboard/clipboard.h"
#include "win/system_parameters.h"

namespace qv {

// Broker --------------------------------------------------------------------

PepperBrokerMessageFilter::PepperBrokerMessageFilter(
    PP_Instance instance,
    content::BrowserPpapiHost* host)
    : document_url_(host->GetDocumentURLForInstance(instance)) {
  host->GetRenderFrameIDsForInstance(instance, &render_process_id_,
                                     &render_frame_id_);
}

int32_t PepperBrokerMessageFilter::OnResourceMessageReceived(
    const IPC::Message& call,
    IPC::Message* reply) {
  if (call.type() == PpapiHostMsg_Broker_IsAllowed::ID)
    return PP_OK;
  return PP_ERROR_FAILED;
}

// Flash ---------------------------------------------------------------------

PepperFlashBrowserHost::PepperFlashBrowserHost(
    PP_Instance instance,
    content::BrowserPpapiHost* host) {
  int frame = 0;
  host->GetRenderFrameIDsForInstance(instance, &render_process_id_, &frame);
}

// static
bool PepperFlashBrowserHost::LocalTimeZoneOffset(double time, double* offset) {
  if (!(time > -1e15 && time < 1e15))
    return false;
  const time_t seconds = static_cast<time_t>(time);
  struct tm local;
  if (!localtime_r(&seconds, &local))
    return false;
  *offset = static_cast<double>(local.tm_gmtoff);
  return true;
}

int32_t PepperFlashBrowserHost::OnResourceMessageReceived(
    const IPC::Message& call,
    IPC::Message* reply) {
  switch (call.type()) {
    case PpapiHostMsg_Flash_UpdateActivity::ID: {
      // Writing the time-out back restarts the screen saver's countdown.
      int timeout = 0;
      if (SystemParametersInfoW(SPI_GETSCREENSAVETIMEOUT, 0, &timeout, 0))
        SystemParametersInfoW(SPI_SETSCREENSAVETIMEOUT, timeout, nullptr, 0);
      return PP_OK;
    }
    case PpapiHostMsg_Flash_GetLocalTimeZoneOffset::ID: {
      std::tuple<double> time;
      double offset = 0;
      if (!PpapiHostMsg_Flash_GetLocalTimeZoneOffset::Read(&call, &time) ||
          !LocalTimeZoneOffset(std::get<0>(time), &offset)) {
        return PP_ERROR_FAILED;
      }
      *reply = PpapiPluginMsg_Flash_GetLocalTimeZoneOffsetReply(offset);
      return PP_OK;
    }
    case PpapiHostMsg_Flash_GetLocalDataRestrictions::ID:
      // No restrictions (1); the answer is the reply.
      *reply = PpapiPluginMsg_Flash_GetLocalDataRestrictionsReply(1);
      return PP_OK_COMPLETIONPENDING;
  }
  return PP_ERROR_FAILED;
}

// Clipboard -----------------------------------------------------------------

const char PepperFlashClipboardMessageFilter::kPepperCustomDataFormat[] =
    "application/x-pepper-custom-data";

namespace {

// The custom record: entry count, then name (UTF-16) and data per entry.
std::map<std::string, std::string> ReadCustomRecord() {
  std::map<std::string, std::string> entries;
  std::string bytes;
  if (!ui::Clipboard::GetForCurrentThread()->ReadData(
          PepperFlashClipboardMessageFilter::kPepperCustomDataFormat, &bytes)) {
    return entries;
  }
  base::Pickle pickle(bytes.data(), bytes.size());
  base::PickleIterator iterator(pickle);
  uint32_t count = 0;
  if (!iterator.ReadUInt32(&count))
    return entries;
  for (uint32_t i = 0; i < count; ++i) {
    base::string16 name;
    std::string data;
    if (!iterator.ReadString16(&name) || !iterator.ReadString(&data))
      break;
    entries[base::UTF16ToUTF8(name)] = data;
  }
  return entries;
}

}  // namespace

PepperFlashClipboardMessageFilter::PepperFlashClipboardMessageFilter() =
    default;

int32_t PepperFlashClipboardMessageFilter::OnResourceMessageReceived(
    const IPC::Message& call,
    IPC::Message* reply) {
  switch (call.type()) {
    case PpapiHostMsg_FlashClipboard_RegisterCustomFormat::ID: {
      std::tuple<std::string> p;
      if (!PpapiHostMsg_FlashClipboard_RegisterCustomFormat::Read(&call, &p))
        break;
      return OnRegisterCustomFormat(std::get<0>(p), reply);
    }
    case PpapiHostMsg_FlashClipboard_IsFormatAvailable::ID: {
      std::tuple<uint32_t, uint32_t> p;
      if (!PpapiHostMsg_FlashClipboard_IsFormatAvailable::Read(&call, &p))
        break;
      return OnIsFormatAvailable(std::get<0>(p), std::get<1>(p));
    }
    case PpapiHostMsg_FlashClipboard_ReadData::ID: {
      std::tuple<uint32_t, uint32_t> p;
      if (!PpapiHostMsg_FlashClipboard_ReadData::Read(&call, &p))
        break;
      return OnReadData(std::get<0>(p), std::get<1>(p), reply);
    }
    case PpapiHostMsg_FlashClipboard_WriteData::ID: {
      std::tuple<uint32_t, std::vector<uint32_t>, std::vector<std::string>> p;
      if (!PpapiHostMsg_FlashClipboard_WriteData::Read(&call, &p))
        break;
      return OnWriteData(std::get<0>(p), std::get<1>(p), std::get<2>(p));
    }
    case PpapiHostMsg_FlashClipboard_GetSequenceNumber::ID: {
      std::tuple<uint32_t> p;
      if (!PpapiHostMsg_FlashClipboard_GetSequenceNumber::Read(&call, &p))
        break;
      return OnGetSequenceNumber(std::get<0>(p), reply);
    }
  }
  return PP_ERROR_FAILED;
}

int32_t PepperFlashClipboardMessageFilter::OnRegisterCustomFormat(
    const std::string& name,
    IPC::Message* reply) {
  for (const auto& entry : custom_formats_) {
    if (entry.second == name) {
      *reply =
          PpapiPluginMsg_FlashClipboard_RegisterCustomFormatReply(entry.first);
      return PP_OK;
    }
  }
  if (name.empty() || custom_formats_.size() >= kMaxCustomFormats)
    return PP_ERROR_FAILED;
  const uint32_t format =
      kFirstCustomFormat + static_cast<uint32_t>(custom_formats_.size());
  custom_formats_[format] = name;
  *reply = PpapiPluginMsg_FlashClipboard_RegisterCustomFormatReply(format);
  return PP_OK;
}

int32_t PepperFlashClipboardMessageFilter::OnIsFormatAvailable(
    uint32_t type,
    uint32_t format) {
  if (type != 0) {
    LOG(ERROR) << "NOT IMPLEMENTED";
    return PP_ERROR_FAILED;
  }
  ui::Clipboard* clipboard = ui::Clipboard::GetForCurrentThread();
  bool available = false;
  switch (format) {
    case kPlainText:
      available = clipboard->HasText(ui::CLIPBOARD_TYPE_COPY_PASTE);
      break;
    case kHTML:
      available = clipboard->HasHTML(ui::CLIPBOARD_TYPE_COPY_PASTE);
      break;
    case kRTF:
      available = clipboard->HasRTF(ui::CLIPBOARD_TYPE_COPY_PASTE);
      break;
    default: {
      auto it = custom_formats_.find(format);
      available =
          it != custom_formats_.end() && ReadCustomRecord().count(it->second);
    }
  }
  return available ? PP_OK : PP_ERROR_FAILED;
}

int32_t PepperFlashClipboardMessageFilter::OnReadData(uint32_t type,
                                                      uint32_t format,
                                                      IPC::Message* reply) {
  if (type != 0) {
    LOG(ERROR) << "NOT IMPLEMENTED";
    return PP_ERROR_FAILED;
  }
  ui::Clipboard* clipboard = ui::Clipboard::GetForCurrentThread();
  std::string data;
  bool found = false;
  switch (format) {
    case kPlainText: {
      base::string16 text;
      clipboard->ReadText(ui::CLIPBOARD_TYPE_COPY_PASTE, &text);
      found = clipboard->HasText(ui::CLIPBOARD_TYPE_COPY_PASTE);
      data = base::UTF16ToUTF8(text);
      break;
    }
    case kHTML: {
      base::string16 markup;
      std::string url;
      uint32_t start = 0, end = 0;
      clipboard->ReadHTML(ui::CLIPBOARD_TYPE_COPY_PASTE, &markup, &url, &start,
                          &end);
      found = clipboard->HasHTML(ui::CLIPBOARD_TYPE_COPY_PASTE) &&
              start <= end && end <= markup.size();
      if (found)
        data = base::UTF16ToUTF8(markup.substr(start, end - start));
      break;
    }
    case kRTF:
      found = clipboard->HasRTF(ui::CLIPBOARD_TYPE_COPY_PASTE);
      clipboard->ReadRTF(ui::CLIPBOARD_TYPE_COPY_PASTE, &data);
      break;
    default: {
      auto it = custom_formats_.find(format);
      if (it != custom_formats_.end()) {
        std::map<std::string, std::string> entries = ReadCustomRecord();
        auto entry = entries.find(it->second);
        if (entry != entries.end()) {
          found = true;
          data = entry->second;
        }
      }
    }
  }
  if (!found)
    return PP_ERROR_FAILED;
  *reply = PpapiPluginMsg_FlashClipboard_ReadDataReply(data);
  return PP_OK;
}

int32_t PepperFlashClipboardMessageFilter::OnWriteData(
    uint32_t type,
    const std::vector<uint32_t>& formats,
    const std::vector<std::string>& data) {
  if (type != 0) {
    LOG(ERROR) << "NOT IMPLEMENTED";
    return PP_ERROR_FAILED;
  }
  if (formats.size() != data.size())
    return PP_ERROR_FAILED;
  ui::Clipboard* clipboard = ui::Clipboard::GetForCurrentThread();
  if (formats.empty()) {
    clipboard->Clear(ui::CLIPBOARD_TYPE_COPY_PASTE);
    return PP_OK;
  }
  // Everything is checked before anything is written.
  for (size_t i = 0; i < formats.size(); ++i) {
    if (data[i].size() > kMaxItemBytes)
      return PP_ERROR_NOSPACE;
    if (formats[i] == kInvalid || (formats[i] >= kFirstCustomFormat &&
                                   !custom_formats_.count(formats[i])))
      return PP_ERROR_BADARGUMENT;
  }
  ui::ScopedClipboardWriter writer(ui::CLIPBOARD_TYPE_COPY_PASTE);
  std::map<std::string, std::string> custom;
  for (size_t i = 0; i < formats.size(); ++i) {
    switch (formats[i]) {
      case kPlainText:
        writer.WriteText(base::UTF8ToUTF16(data[i]));
        break;
      case kHTML:
        writer.WriteHTML(base::UTF8ToUTF16(data[i]), std::string());
        break;
      case kRTF:
        writer.WriteRTF(data[i]);
        break;
      default:
        custom[custom_formats_[formats[i]]] = data[i];
    }
  }
  if (!custom.empty()) {
    base::Pickle pickle;
    pickle.WriteUInt32(static_cast<uint32_t>(custom.size()));
    for (const auto& entry : custom) {
      pickle.WriteString16(base::UTF8ToUTF16(entry.first));
      pickle.WriteString(entry.second);
    }
    writer.WriteData(
        kPepperCustomDataFormat,
        std::string(static_cast<const char*>(pickle.data()), pickle.size()));
  }
  return PP_OK;
}

int32_t PepperFlashClipboardMessageFilter::OnGetSequenceNumber(
    uint32_t type,
    IPC::Message* reply) {
  if (type != 0) {
    LOG(ERROR) << "NOT IMPLEMENTED";
    return PP_ERROR_FAILED;
  }
  *reply = PpapiPluginMsg_FlashClipboard_GetSequenceNumberReply(
      ui::Clipboard::GetForCurrentThread()->GetSequenceNumber(
          ui::CLIPBOARD_TYPE_COPY_PASTE));
  return PP_OK;
}

// Isolated file system ------------------------------------------------------

// static
std::unique_ptr<PepperIsolatedFileSystemMessageFilter>
PepperIsolatedFileSystemMessageFilter::Create(PP_Instance instance,
                                              content::BrowserPpapiHost* host) {
  int render_process_id = 0, render_frame_id = 0;
  if (!host->GetRenderFrameIDsForInstance(instance, &render_process_id,
                                          &render_frame_id)) {
    return nullptr;
  }
  return std::unique_ptr<PepperIsolatedFileSystemMessageFilter>(
      new PepperIsolatedFileSystemMessageFilter(
          render_process_id, host->GetPluginPath().BaseName().value(),
          host->GetPermissions()));
}

PepperIsolatedFileSystemMessageFilter::PepperIsolatedFileSystemMessageFilter(
    int render_process_id,
    const std::string& plugin_name,
    uint32_t permissions)
    : render_process_id_(render_process_id),
      plugin_name_(plugin_name),
      permissions_(permissions) {}

int32_t PepperIsolatedFileSystemMessageFilter::OnResourceMessageReceived(
    const IPC::Message& call,
    IPC::Message* reply) {
  if (call.type() != PpapiHostMsg_IsolatedFileSystem_BrowserOpen::ID)
    return PP_ERROR_FAILED;
  std::tuple<int32_t> type;
  if (!PpapiHostMsg_IsolatedFileSystem_BrowserOpen::Read(&call, &type))
    return PP_ERROR_FAILED;
  if (std::get<0>(type) != kPluginPrivateType) {
    *reply = PpapiPluginMsg_IsolatedFileSystem_BrowserOpenReply(std::string());
    return PP_ERROR_FAILED;
  }
  if (!(permissions_ & content::PERMISSION_PRIVATE))
    return PP_ERROR_NOACCESS;
  const std::string id =
      content::IsolatedContext::GetInstance()->RegisterFileSystemForVirtualPath(
          content::kFileSystemTypePluginPrivate, "pluginprivate");
  content::ChildProcessSecurityPolicy::GetInstance()
      ->GrantCreateReadWriteFileSystem(render_process_id_, id);
  *reply = PpapiPluginMsg_IsolatedFileSystem_BrowserOpenReply(id);
  return PP_OK;
}

}  // namespace qv
