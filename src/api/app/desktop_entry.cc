#include "src/api/app/desktop_entry.h"

#include <memory>
#include <sstream>
#include <vector>

#include "base/environment.h"
#include "base/files/file_util.h"
#include "base/logging.h"

namespace qvapi {

namespace {

constexpr char kGroup[] = "[Desktop Entry]";
constexpr char kExtension[] = ".desktop";
// Desktop entries are small; a bigger file at the path is not one.
constexpr size_t kMaxEntrySize = 1 << 20;

// Values are single lines.
std::string OneLine(const std::string& value) {
  std::string line = value;
  for (char& c : line) {
    if (c == '\n' || c == '\r')
      c = ' ';
  }
  return line;
}

bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

base::FilePath GetDesktopEntryFolder() {
  std::unique_ptr<base::Environment> env = base::Environment::Create();
  std::string data_home;
  if (env->GetVar("XDG_DATA_HOME", &data_home) && !data_home.empty() &&
      data_home[0] == '/') {
    return base::FilePath(data_home).Append("applications");
  }
  std::string home;
  if (!env->GetVar("HOME", &home) || home.empty())
    home = "/";
  return base::FilePath(home).Append(".local/share/applications");
}

base::FilePath ResolveDesktopEntryPath(const std::string& requested,
                                       const std::string& app_id) {
  std::string name = requested.empty() ? OneLine(app_id) : requested;
  if (name.empty())
    return base::FilePath();
  base::FilePath path = base::FilePath::FromUTF8Unsafe(name);
  if (path.ReferencesParent())
    return base::FilePath();
  if (!path.IsAbsolute())
    path = GetDesktopEntryFolder().Append(path);
  if (!EndsWith(path.value(), kExtension))
    path = base::FilePath(path.value() + kExtension);
  return path;
}

std::string QuoteDesktopEntryExec(const std::string& target) {
  std::string quoted = "\"";
  for (char c : target) {
    if (c == '"' || c == '`' || c == '$' || c == '\\')
      quoted += '\\';
    if (c == '%') {
      quoted += "%%";
      continue;
    }
    if (c == '\n' || c == '\r')
      c = ' ';
    quoted += c;
  }
  quoted += '"';
  // The file format escapes backslashes once more.
  std::string escaped;
  for (char c : quoted) {
    if (c == '\\')
      escaped += '\\';
    escaped += c;
  }
  return escaped;
}

bool WriteDesktopEntry(const base::FilePath& path,
                       const base::FilePath& target,
                       const std::string& app_id,
                       const std::string& name) {
  if (path.empty() || !base::DirectoryExists(path.DirName())) {
    LOG(ERROR) << "Cannot create the shortcut " << path.AsUTF8Unsafe()
               << ": no such folder";
    return false;
  }
  if (base::IsLink(path) || base::DirectoryExists(path)) {
    LOG(ERROR) << "Cannot create the shortcut " << path.AsUTF8Unsafe()
               << ": not a regular file";
    return false;
  }

  const std::string exec = "Exec=" + QuoteDesktopEntryExec(target.value());
  const std::string wm_class = "StartupWMClass=" + OneLine(app_id);
  const std::string qv_app_id = "X-Qv-AppId=" + OneLine(app_id);

  std::string content;
  if (base::PathExists(path)) {
    std::string existing;
    if (!base::ReadFileToStringWithMaxSize(path, &existing, kMaxEntrySize)) {
      LOG(ERROR) << "Cannot update the shortcut " << path.AsUTF8Unsafe();
      return false;
    }
    // Replace our keys inside the main group; keep every other line.
    std::istringstream lines(existing);
    std::string line;
    bool in_group = false;
    bool seen_group = false;
    bool wrote_keys = false;
    auto write_keys = [&]() {
      content += exec + "\n" + wm_class + "\n" + qv_app_id + "\n";
      wrote_keys = true;
    };
    while (std::getline(lines, line)) {
      if (!line.empty() && line[0] == '[') {
        if (in_group && !wrote_keys)
          write_keys();
        in_group = line == kGroup;
        seen_group |= in_group;
        content += line + "\n";
        continue;
      }
      if (in_group && (line.rfind("Exec=", 0) == 0 ||
                       line.rfind("StartupWMClass=", 0) == 0 ||
                       line.rfind("X-Qv-AppId=", 0) == 0)) {
        continue;
      }
      content += line + "\n";
    }
    if (in_group && !wrote_keys)
      write_keys();
    if (!seen_group) {
      content = std::string(kGroup) +
                "\nType=Application\nName=" + OneLine(name) + "\n" + exec +
                "\n" + wm_class + "\n" + qv_app_id + "\n" + content;
    }
  } else {
    content = std::string(kGroup) +
              "\nType=Application\nName=" + OneLine(name) + "\n" + exec + "\n" +
              wm_class + "\n" + qv_app_id + "\nTerminal=false\n";
  }
  if (!base::WriteFile(path, content)) {
    LOG(ERROR) << "Cannot write the shortcut " << path.AsUTF8Unsafe();
    return false;
  }
  return true;
}

}  // namespace qvapi
