/*
 * Finds the application's package, reads its manifest and derives the settings and start URL from
 * it. The constructor hands one candidate after another to InitFromPath, which unpacks an archive
 * if need be, parses package.json and completes it; the first candidate that passes wins, and
 * built-in defaults step in when none does. The steps share path_, which ExtractPath replaces with
 * the folder an archive was unpacked into, and root_, which is set by the time the constructor
 * returns, so the getters use it unchecked. The first error stays in error_page_url_ and takes the
 * place of the manifest's main page.
 */
#include "src/qv_package.h"

#include <uv.h>

#include <vector>

#include "base/base64.h"
#include "base/command_line.h"
#include "base/files/file_enumerator.h"
#include "base/files/file_util.h"
#include "base/json/json_file_value_serializer.h"
#include "base/json/json_writer.h"
#include "base/logging.h"
#include "base/strings/escape.h"
#include "base/strings/string_number_conversions.h"
#include "base/strings/string_tokenizer.h"
#include "base/strings/string_util.h"
#include "base/values.h"
#include "chrome/zip/zip.h"
#include "content/public/common/content_switches.h"
#include "src/qv_resources.h"
#include "src/shell_switches.h"
#include "ui/base/resource/resource_bundle.h"
#include "ui/gfx/codec/png_codec.h"
#include "ui/gfx/image/image.h"
#include "url/file_url.h"
#include "url/gurl.h"

namespace qv {

namespace {

const char kDefaultName[] = "quorvel";
const char kBlankURL[] = "qv:blank";
const char kManifestFile[] = "package.json";
const char kPackageQv[] = "package.qv";

// A manifest larger than this is refused rather than read into memory.
const int64_t kMaxManifestSize = 16 * 1024 * 1024;
// Icons are small; anything past this is not read.
const size_t kMaxIconSize = 32 * 1024 * 1024;

std::unique_ptr<base::DictionaryValue> NewWindowDefaults() {
  std::unique_ptr<base::DictionaryValue> window(new base::DictionaryValue());
  window->SetString(switches::kmPosition, "center");
  return window;
}

// Makes |path| absolute against the current folder without touching the
// file system, folding "." and ".." as the platform's full-path call does.
bool MakeAbsolute(base::FilePath* path) {
  // The folding works on names alone, so symbolic links are not followed. With the current folder
  // /home/u, "../a/./b" splits into /, home, u, .., a, ., b and becomes /home/a/b. On failure the
  // caller's path is left as it was.
  base::FilePath absolute = *path;
  if (!absolute.IsAbsolute()) {
    base::FilePath current;
    if (!base::GetCurrentDirectory(&current) || !current.IsAbsolute())
      return false;
    absolute = current.Append(absolute);
  }
  std::vector<std::string> components;
  absolute.GetComponents(&components);
  std::vector<std::string> kept;
  // Component 0 is the root and is put back at the end. A ".." with nothing left to drop is
  // ignored, so /../x gives /x.
  for (size_t i = 1; i < components.size(); ++i) {
    const std::string& component = components[i];
    if (component == ".")
      continue;
    if (component == "..") {
      if (!kept.empty())
        kept.pop_back();
      continue;
    }
    kept.push_back(component);
  }
  base::FilePath result(components.empty() ? std::string("/") : components[0]);
  for (const std::string& component : kept)
    result = result.Append(component);
  *path = result;
  return true;
}

// Removes what an earlier candidate left in the shared extraction folder,
// so that two archives never mix.
void EmptyDirectory(const base::FilePath& dir) {
  base::FileEnumerator entries(
      dir, false,
      base::FileEnumerator::FILES | base::FileEnumerator::DIRECTORIES);
  for (base::FilePath entry = entries.Next(); !entry.empty();
       entry = entries.Next()) {
    // Deleting is recursive, which is why the enumeration above needs to list only the top level.
    base::DeleteFile(entry, true);
  }
}

}  // namespace

// Tries the executable itself, its folder, package.qv in that folder, then the first argument.
// While self_extract_ is true, a candidate that holds no package is passed over quietly; for the
// argument it is cleared, so that the same failure is reported.
Package::Package() {
  path_ = GetSelfPath();
  self_extract_ = true;
  if (InitFromPath())
    return;

  path_ = GetSelfPath().DirName();
  if (InitFromPath())
    return;

  // path_ still names the executable's folder here, because ExtractPath only makes a folder's path
  // absolute.
  path_ = path_.Append(kPackageQv);
  if (InitFromPath())
    return;

  const base::CommandLine::StringVector args =
      base::CommandLine::ForCurrentProcess()->GetArgs();
  if (!args.empty()) {
    self_extract_ = false;
    path_ = base::FilePath(args[0]);
  }
  if (InitFromPath())
    return;

  self_extract_ = false;
  InitWithDefault();
}

Package::~Package() = default;

// static
base::FilePath Package::GetSelfPath() {
  char buffer[520];
  size_t size = sizeof(buffer);
  // The size goes in as the buffer's capacity and comes back as the path's length without the
  // terminator.
  if (uv_exepath(buffer, &size) == 0)
    return base::FilePath::FromUTF8Unsafe(std::string(buffer, size));
  return base::CommandLine::ForCurrentProcess()->GetProgram();
}

// The command line's URL wins over the error page, and the error page wins over the manifest's
// main page.
GURL Package::GetStartupURL() {
  const base::CommandLine* command_line =
      base::CommandLine::ForCurrentProcess();
  if (command_line->HasSwitch(switches::kUrl)) {
    const std::string value =
        command_line->GetSwitchValueNative(switches::kUrl);
    GURL url(value);
    // A bare host name such as example.com has no scheme and would not load, so http is put in
    // front.
    if (!url.has_scheme())
      return GURL("http://" + value);
    return url;
  }

  if (!error_page_url_.empty())
    return GURL(error_page_url_);

  std::string main;
  // ResolveMainURL has already turned a package path into a full file URL, so the value can be
  // used as it stands.
  if (root_->GetString(switches::kmMain, &main)) {
    VLOG(1) << "Package startup URL: " << main;
    return GURL(main);
  }

  return GURL(kBlankURL);
}

std::string Package::GetName() {
  std::string name;
  if (root_->GetString(switches::kmName, &name))
    return name;
  return kDefaultName;
}

bool Package::GetUseNode() {
  bool use_node = true;
  // Only a JSON boolean counts: a missing key or the string "false" leaves Node on.
  if (root_->GetBoolean(switches::kNodejs, &use_node))
    return use_node;
  return true;
}

bool Package::GetUseExtension() {
  bool use_extension = true;
  if (root_->GetBoolean(switches::kmExtension, &use_extension))
    return use_extension;
  return true;
}

base::DictionaryValue* Package::GetWindowManifest() {
  base::DictionaryValue* window = nullptr;
  // The dictionary still belongs to root_, so a change made through the pointer changes the
  // manifest.
  if (root_->GetDictionary(switches::kmWindow, &window))
    return window;
  return nullptr;
}

bool Package::GetImage(const base::FilePath& icon_path, gfx::Image* image) {
  base::FilePath path =
      icon_path.IsAbsolute() ? icon_path : path_.Append(icon_path);
  std::string data;
  // A file above the limit makes the read fail and is reported like an unreadable one.
  if (!base::ReadFileToStringWithMaxSize(path, &data, kMaxIconSize)) {
    LOG(ERROR) << "Failed to read icon file: " << path.AsUTF8Unsafe();
    return false;
  }
  SkBitmap bitmap;
  if (!gfx::PNGCodec::Decode(
          reinterpret_cast<const unsigned char*>(data.data()), data.size(),
          &bitmap)) {
    LOG(ERROR) << "Failed to decode icon file as PNG: " << path.AsUTF8Unsafe();
    return false;
  }
  if (bitmap.width() <= 0 || bitmap.height() <= 0)
    return false;
  *image = gfx::Image::CreateFrom1xBitmap(bitmap);
  return true;
}

// Returns false to send the constructor to its next candidate. A missing manifest is an error only
// for the argument, but one that is present and broken is reported for the built-in candidates
// too.
bool Package::InitFromPath() {
  if (!ExtractPath())
    return false;

  base::FilePath manifest_path = path_;
  MakeAbsolute(&manifest_path);
  manifest_path = manifest_path.Append(kManifestFile);
  // When a built-in candidate could not be unzipped, path_ is still a plain file; nothing can
  // exist beneath it, so the candidate drops out here.
  if (!base::PathExists(manifest_path)) {
    if (!self_extract_) {
      ReportError("Invalid package",
                  "There is no 'package.json' in the package, please make "
                  "sure the 'package.json' is in the root of the package.");
    }
    return false;
  }

  int error_code = 0;
  std::string error;
  std::unique_ptr<base::Value> root;
  int64_t manifest_size = 0;
  // A file that is too large or cannot be measured is not parsed. The error text then stays empty
  // and the general message below is used.
  if (base::GetFileSize(manifest_path, &manifest_size) &&
      manifest_size <= kMaxManifestSize) {
    base::JSONFileValueDeserializer deserializer(manifest_path);
    root = deserializer.Deserialize(&error_code, &error);
  }
  if (!root) {
    if (error.empty()) {
      error =
          "Failed to read the manifest file: " + manifest_path.AsUTF8Unsafe();
    }
    ReportError("Unable to parse package.json", error);
    return false;
  }
  if (!root->IsType(base::Value::TYPE_DICTIONARY)) {
    ReportError("Invalid package.json",
                "package.json's content should be a object type.");
    return false;
  }

  root_.reset(static_cast<base::DictionaryValue*>(root.release()));
  // Written before the window defaults are added and "main" is rewritten, so package_string_ keeps
  // the manifest's own values while root_ moves on.
  base::JSONWriter::Write(*root_, &package_string_);

  const char* required_fields[] = {switches::kmName};
  for (const char* field : required_fields) {
    if (!root_->HasKey(field)) {
      ReportError("Invalid package.json",
                  std::string("Field '") + field + "' is required.");
      return false;
    }
  }

  // Only presence is tested: a "window" of another type stays, and GetWindowManifest then returns
  // null.
  if (!root_->HasKey(switches::kmWindow))
    root_->Set(switches::kmWindow, NewWindowDefaults());

  std::string audio_buffer_size;
  int buffer_size = 0;
  // The value must be a JSON string holding a positive whole number: "256" is passed on, while
  // "0", "12x" and a bare number are ignored.
  if (root_->GetString(switches::kAudioBufferSize, &audio_buffer_size) &&
      base::StringToInt(audio_buffer_size, &buffer_size) && buffer_size > 0) {
    base::CommandLine::ForCurrentProcess()->AppendSwitchASCII(
        switches::kAudioBufferSize, audio_buffer_size);
  }

  ReadChromiumArgs();
  ReadJsFlags();
  // By now path_ is the folder that holds package.json, even if the candidate was an archive.
  ResolveMainURL(path_);
  return true;
}

void Package::InitWithDefault() {
  root_.reset(new base::DictionaryValue());
  root_->SetString(switches::kmName, kDefaultName);
  root_->SetString(switches::kmMain, kBlankURL);
  std::unique_ptr<base::DictionaryValue> window = NewWindowDefaults();
  if (base::CommandLine::ForCurrentProcess()->HasSwitch(switches::kNoToolbar))
    window->SetBoolean(switches::kmToolbar, false);
  root_->Set(switches::kmWindow, std::move(window));
}

// True means that path_ is worth searching for a manifest, not that it is a folder: a built-in
// candidate that fails to unzip also passes, and InitFromPath rejects it.
bool Package::ExtractPath() {
  if (!MakeAbsolute(&path_)) {
    ReportError("Cannot extract package",
                "Path is invalid: " + path_.AsUTF8Unsafe());
    return false;
  }

  if (base::DirectoryExists(path_))
    return true;

  base::FilePath extracted;
  if (ExtractPackage(path_, &extracted)) {
    path_ = extracted;
    return true;
  }
  if (self_extract_)
    return true;

  ReportError("Cannot extract package",
              "Failed to unzip the package file: " + path_.AsUTF8Unsafe());
  return false;
}

bool Package::ExtractPackage(const base::FilePath& zip_file,
                             base::FilePath* where_to_extract) {
  // All candidates share one temporary folder, made on first use. temp_dir_ owns it and deletes it
  // when the package is destroyed, so the unpacked files last as long as this object.
  if (temp_dir_.IsValid()) {
    *where_to_extract = temp_dir_.path();
  } else {
    base::FilePath new_dir;
    if (!base::CreateNewTempDirectory("qv", &new_dir)) {
      ReportError("Cannot extract package",
                  "Unable to create temporary directory.");
      return false;
    }
    if (!temp_dir_.Set(new_dir)) {
      ReportError("Cannot extract package",
                  "Unable to set temporary directory.");
      return false;
    }
    *where_to_extract = new_dir;
  }

  EmptyDirectory(*where_to_extract);
  return zip::Unzip(zip_file, *where_to_extract);
}

void Package::ReadChromiumArgs() {
  std::string args;
  if (!root_->GetString(switches::kmChromiumArgs, &args))
    return;

  base::CommandLine* command_line = base::CommandLine::ForCurrentProcess();
  // Single quotes hold a value with spaces together: --a='x y' --b gives two tokens, and the
  // quotes are removed from the first before it is split into name and value. Tokens that are not
  // switches are skipped.
  base::StringTokenizer tokenizer(args, " ");
  tokenizer.set_quote_chars("'");
  while (tokenizer.GetNext()) {
    std::string token = tokenizer.token();
    base::ReplaceChars(token, "'", "", &token);
    std::string name, value;
    if (base::CommandLine::ParseSwitchToken(token, &name, &value))
      command_line->AppendSwitchASCII(name, value);
  }
}

void Package::ReadJsFlags() {
  std::string flags;
  if (root_->GetString(switches::kmJsFlags, &flags)) {
    base::CommandLine::ForCurrentProcess()->AppendSwitchASCII(
        switches::kJavaScriptFlags, flags);
  }
}

void Package::ResolveMainURL(const base::FilePath& root_path) {
  std::string main;
  if (!root_->GetString(switches::kmMain, &main))
    return;
  if (base::MatchPattern(main, "*://*"))
    return;
  // "main" is a package path: an absolute one still names a file under the
  // root, and "..", "%2e%2e" or backslashes never climb above it. The URL
  // parser folds the path as if the package root were "/", then the result
  // is put under the real root (escaped, so '#', '?' or '%' in the root's
  // name stay part of the path).
  main.erase(0, main.find_first_not_of("/\\"));
  const GURL in_package("file:///" + main);
  const GURL root_url = net::FilePathToFileURL(root_path);
  if (!in_package.is_valid() || !root_url.is_valid()) {
    LOG(ERROR) << "Cannot make a URL of the main page " << main << " in "
               << root_path.AsUTF8Unsafe();
    root_->SetString(switches::kmMain, kBlankURL);
    return;
  }
  // The path appended next begins with a slash, so one at the end of the root would be doubled.
  std::string spec = root_url.spec();
  if (!spec.empty() && spec.back() == '/')
    spec.pop_back();
  spec += in_package.path();
  if (in_package.has_query())
    spec += "?" + in_package.query();
  if (in_package.has_ref())
    spec += "#" + in_package.ref();
  root_->SetString(switches::kmMain, spec);
}

void Package::ReportError(const std::string& title,
                          const std::string& content) {
  // Later errors are often consequences of the first, so they are neither shown nor logged.
  if (!error_page_url_.empty())
    return;
  LOG(ERROR) << title << ": " << content;

  std::string_view page_template;
  if (ui::ResourceBundle::HasSharedInstance()) {
    page_template = ui::ResourceBundle::GetSharedInstance().GetRawDataResource(
        IDR_QV_FAILED_PLACEHOLDER);
  }
  // Without the resource file there is no template, and a fixed text is shown instead.
  if (page_template.empty()) {
    std::string encoded;
    base::Base64Encode("Unable to find qv.pak.\n", &encoded);
    error_page_url_ = "data:text/html;base64," + encoded;
    return;
  }

  // The texts may come from the package itself: escape them for HTML.
  std::vector<std::string> subst;
  subst.push_back(base::EscapeForHTML(title));
  subst.push_back(base::EscapeForHTML(content));
  const std::string page = base::ReplaceStringPlaceholders(
      std::string(page_template), subst, nullptr);
  // The whole page is escaped because a raw '#' or '%' in it would be read as URL syntax. The
  // false argument writes spaces as %20, since a plus sign would stay a plus in a data URL.
  error_page_url_ = "data:text/html;charset=utf-8," +
                    base::EscapeQueryParamValue(page, false);
}

}  // namespace qv
