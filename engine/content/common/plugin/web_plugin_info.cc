/*
 * Turns registered Pepper plug-ins into plug-in descriptions and carries lists of them across a
 * process boundary as JSON text. FromPepper fills one description, ListToJson writes a list, and
 * ListFromJson rebuilds it on the other side. The writer and the reader share only the key
 * strings, so a key renamed in one must be renamed in the other. The reader is lenient: it skips
 * malformed items and keeps the rest.
 */
#include "content/public/common/web_plugin_info.h"

#include <memory>

#include "base/json/json_reader.h"
#include "base/json/json_writer.h"
#include "base/values.h"

namespace content {

// static
WebPluginInfo WebPluginInfo::FromPepper(const PepperPluginInfo& pepper) {
  WebPluginInfo info;
  info.name = pepper.name;
  info.path = pepper.path;
  info.version = pepper.version;
  info.desc = pepper.description;
  info.mime_types = pepper.mime_types;
  info.type = pepper.is_out_of_process ? PLUGIN_TYPE_PEPPER_OUT_OF_PROCESS
                                       : PLUGIN_TYPE_PEPPER_IN_PROCESS;
  info.pepper_permissions = pepper.permissions;
  return info;
}

// Compares the whole string exactly, case included: "application/PDF" does not match a listed
// "application/pdf", and a wildcard entry gets no special treatment.
bool WebPluginInfo::HandlesMimeType(const std::string& mime_type) const {
  for (const WebPluginMimeType& type : mime_types) {
    if (type.mime_type == mime_type)
      return true;
  }
  return false;
}

// static
std::string WebPluginInfo::ListToJson(
    const std::vector<WebPluginInfo>& plugins) {
  base::ListValue list;
  for (const WebPluginInfo& plugin : plugins) {
    auto entry = std::make_unique<base::DictionaryValue>();
    entry->SetString("name", plugin.name);
    entry->SetString("path", plugin.path.value());
    entry->SetString("version", plugin.version);
    entry->SetString("description", plugin.desc);
    entry->SetBoolean("out_of_process",
                      plugin.type == PLUGIN_TYPE_PEPPER_OUT_OF_PROCESS);
    // JSON integers here are signed, so the bit mask goes out as an int; ListFromJson casts it
    // back.
    entry->SetInteger("permissions",
                      static_cast<int>(plugin.pepper_permissions));
    auto types = std::make_unique<base::ListValue>();
    for (const WebPluginMimeType& type : plugin.mime_types) {
      auto mime = std::make_unique<base::DictionaryValue>();
      mime->SetString("type", type.mime_type);
      mime->SetString("description", type.description);
      auto extensions = std::make_unique<base::ListValue>();
      for (const std::string& extension : type.file_extensions)
        extensions->AppendString(extension);
      mime->Set("extensions", std::move(extensions));
      types->Append(std::move(mime));
    }
    entry->Set("mime_types", std::move(types));
    list.Append(std::move(entry));
  }
  std::string json;
  base::JSONWriter::Write(list, &json);
  return json;
}

// static
std::vector<WebPluginInfo> WebPluginInfo::ListFromJson(
    const std::string& json) {
  std::vector<WebPluginInfo> plugins;
  std::unique_ptr<base::Value> value = base::JSONReader::Read(json);
  base::ListValue* list = nullptr;
  // Text that does not parse, or whose top level is not a list, gives an empty result. |list|
  // points into |value|, which must outlive the loop.
  if (!value || !value->GetAsList(&list))
    return plugins;
  for (size_t i = 0; i < list->GetSize(); ++i) {
    base::DictionaryValue* entry = nullptr;
    if (!list->GetDictionary(i, &entry))
      continue;
    WebPluginInfo plugin;
    std::string path;
    // These defaults stay when a key is absent or has the wrong type: such a plug-in counts as out
    // of process with no permissions.
    bool out_of_process = true;
    int permissions = 0;
    // Name and path are required; an entry lacking either is dropped without affecting its
    // neighbours.
    if (!entry->GetString("name", &plugin.name) ||
        !entry->GetString("path", &path)) {
      continue;
    }
    plugin.path = base::FilePath(path);
    entry->GetString("version", &plugin.version);
    entry->GetString("description", &plugin.desc);
    entry->GetBoolean("out_of_process", &out_of_process);
    entry->GetInteger("permissions", &permissions);
    plugin.type = out_of_process ? PLUGIN_TYPE_PEPPER_OUT_OF_PROCESS
                                 : PLUGIN_TYPE_PEPPER_IN_PROCESS;
    // Restores the bits of a mask with its top bit set: 0x80000000 travels as -2147483648 and
    // becomes 0x80000000 again.
    plugin.pepper_permissions = static_cast<uint32_t>(permissions);
    base::ListValue* types = nullptr;
    if (entry->GetList("mime_types", &types)) {
      for (size_t t = 0; t < types->GetSize(); ++t) {
        base::DictionaryValue* mime = nullptr;
        if (!types->GetDictionary(t, &mime))
          continue;
        WebPluginMimeType type;
        // A MIME entry without a type is dropped, but the plug-in stays, even if its list ends up
        // empty.
        if (!mime->GetString("type", &type.mime_type))
          continue;
        mime->GetString("description", &type.description);
        base::ListValue* extensions = nullptr;
        if (mime->GetList("extensions", &extensions)) {
          for (size_t e = 0; e < extensions->GetSize(); ++e) {
            std::string extension;
            if (extensions->GetString(e, &extension))
              type.file_extensions.push_back(extension);
          }
        }
        plugin.mime_types.push_back(type);
      }
    }
    plugins.push_back(plugin);
  }
  return plugins;
}

}  // namespace content
