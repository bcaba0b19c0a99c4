// Copyright (c) The qv authors.

#include "blink/bindings/internal_bootstrap.h"

#include <fcntl.h>
#include <stdint.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/logging.h"
#include "blink/bindings/internal_scripts.h"
#include "blink/bindings/natives.h"
#include "blink/bindings/script_state.h"
#include "blink/bindings/v8_binding.h"
#include "blink/web/web_local_frame_impl.h"
#include "v8-exception.h"
#include "v8-function.h"
#include "v8-message.h"
#include "v8-object.h"
#include "v8-primitive.h"
#include "v8-script.h"

namespace blink {

const char kInternalScriptFailure[] = "Internal engine script failed";

namespace {

const InternalScript* g_test_scripts = nullptr;
size_t g_test_script_count = 0;

// Code caches, made on the first compile of each script in this process
// (or read from the cache folder): every later context compiles from them
// instead of from source.
struct CodeCache {
  uint64_t source_hash = 0;  // Of the script text the cache was made from.
  std::vector<uint8_t> data;
};

std::map<std::string, CodeCache>& CodeCaches() {
  static auto* caches = new std::map<std::string, CodeCache>();
  return *caches;
}

std::string& CacheFolder() {
  static auto* folder = new std::string();
  return *folder;
}

bool g_cache_file_read = false;
bool g_caches_made = false;  // Some cache is not in the file yet.
// A write failed: the caches stay in memory, and no write is tried again.
bool g_cache_file_unwritable = false;

constexpr char kCacheMagic[8] = {'Q', 'V', 'C', 'C', '0', '0', '1', '\n'};
constexpr size_t kMaxCacheFileBytes = 64 << 20;

uint64_t SourceHash(const InternalScript& script) {
  // V8 checks only a cache's length and flags against the source.
  return script.source_hash ? script.source_hash
                            : InternalScriptHash(script.source, script.length);
}

// The text of an embedded script, which lives as long as the process: one
// resource per text, shared by the strings of every context and never
// freed (V8's disposal does nothing).
class StaticSource : public v8::String::ExternalOneByteStringResource {
 public:
  StaticSource(const char* data, size_t length)
      : data_(data), length_(length) {}
  const char* data() const override { return data_; }
  size_t length() const override { return length_; }
  void Dispose() override {}

 private:
  const char* data_;
  size_t length_;
};

StaticSource* StaticSourceOf(const InternalScript& script) {
  static auto* sources = new std::map<const char*, StaticSource*>();
  StaticSource*& source = (*sources)[script.source];
  if (!source)
    source = new StaticSource(script.source, script.length);
  return source;
}

v8::MaybeLocal<v8::String> SourceText(v8::Isolate* isolate,
                                      const InternalScript& script) {
  if (script.ascii)
    return v8::String::NewExternalOneByte(isolate, StaticSourceOf(script));
  return v8::String::NewFromUtf8(isolate, script.source,
                                 v8::NewStringType::kNormal,
                                 static_cast<int>(script.length));
}

std::string CacheFilePath() {
  return CacheFolder() + "/internal-scripts.v8cache";
}

// Reads the folder's cache file once: records of (path, source hash, data).
// A file that does not parse is ignored.
void ReadCacheFile() {
  if (g_cache_file_read || CacheFolder().empty())
    return;
  g_cache_file_read = true;
  int fd = open(CacheFilePath().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0)
    return;
  struct stat info;
  std::string bytes;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
      static_cast<size_t>(info.st_size) <= kMaxCacheFileBytes) {
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
      ssize_t n = read(fd, &bytes[done], bytes.size() - done);
      if (n <= 0)
        break;
      done += static_cast<size_t>(n);
    }
    bytes.resize(done);
  }
  close(fd);
  if (bytes.size() < sizeof(kCacheMagic) ||
      memcmp(bytes.data(), kCacheMagic, sizeof(kCacheMagic)) != 0)
    return;
  size_t at = sizeof(kCacheMagic);
  auto take = [&](void* out, size_t n) {
    if (bytes.size() - at < n)
      return false;
    memcpy(out, bytes.data() + at, n);
    at += n;
    return true;
  };
  std::map<std::string, CodeCache> found;
  while (at < bytes.size()) {
    uint32_t path_length = 0, data_length = 0;
    CodeCache cache;
    if (!take(&path_length, sizeof(path_length)) ||
        bytes.size() - at < path_length)
      return;
    std::string path(bytes.data() + at, path_length);
    at += path_length;
    if (!take(&cache.source_hash, sizeof(cache.source_hash)) ||
        !take(&data_length, sizeof(data_length)) ||
        bytes.size() - at < data_length)
      return;
    cache.data.assign(bytes.data() + at, bytes.data() + at + data_length);
    at += data_length;
    found[path] = std::move(cache);
  }
  for (auto& entry : found)
    CodeCaches().emplace(entry.first, std::move(entry.second));
}

// Writes every cache this process holds, replacing the file in one step.
// True when the file then holds them all.
bool WriteCacheFile() {
  if (CacheFolder().empty())
    return false;
  if (!g_caches_made)  // All came from the file, or went into it before.
    return !g_cache_file_unwritable;
  g_caches_made = false;
  const std::string& folder = CacheFolder();
  const size_t slash = folder.rfind('/');
  if (slash != std::string::npos && slash > 0)
    mkdir(folder.substr(0, slash).c_str(), 0700);  // ~/.cache, when missing.
  mkdir(folder.c_str(), 0700);
  std::string bytes(kCacheMagic, sizeof(kCacheMagic));
  auto put = [&](const void* data, size_t n) {
    bytes.append(static_cast<const char*>(data), n);
  };
  for (const auto& entry : CodeCaches()) {
    uint32_t path_length = static_cast<uint32_t>(entry.first.size());
    uint32_t data_length = static_cast<uint32_t>(entry.second.data.size());
    put(&path_length, sizeof(path_length));
    put(entry.first.data(), entry.first.size());
    put(&entry.second.source_hash, sizeof(entry.second.source_hash));
    put(&data_length, sizeof(data_length));
    put(entry.second.data.data(), entry.second.data.size());
  }
  const std::string path = CacheFilePath();
  const std::string temporary = path + "." + std::to_string(getpid());
  int fd = open(temporary.c_str(),
                O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    g_cache_file_unwritable = true;
    return false;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0)
      break;
    done += static_cast<size_t>(n);
  }
  const bool ok = close(fd) == 0 && done == bytes.size();
  if (!ok || rename(temporary.c_str(), path.c_str()) != 0) {
    unlink(temporary.c_str());
    g_cache_file_unwritable = true;
    return false;
  }
  return true;
}

v8::MaybeLocal<v8::Function> Compile(v8::Local<v8::Context> context,
                                     const InternalScript& script) {
  v8::Isolate* isolate = context->GetIsolate();
  v8::Local<v8::String> source_text;
  if (!SourceText(isolate, script).ToLocal(&source_text))
    return v8::MaybeLocal<v8::Function>();
  v8::ScriptOrigin origin(
      isolate, V8String(isolate, std::string("qv-internal:///") + script.path));
  auto& caches = CodeCaches();
  auto cached = caches.find(script.path);
  if (cached != caches.end() &&
      cached->second.source_hash != SourceHash(script)) {
    caches.erase(cached);  // Made from another text of the script.
    cached = caches.end();
  }
  v8::ScriptCompiler::CachedData* data = nullptr;
  if (cached != caches.end()) {
    data = new v8::ScriptCompiler::CachedData(
        cached->second.data.data(),
        static_cast<int>(cached->second.data.size()));
  }
  // The source takes ownership of |data|.
  v8::ScriptCompiler::Source source(source_text, origin, data);
  v8::Local<v8::String> parameter = V8String(isolate, "qv");
  v8::Local<v8::Function> function;
  if (!v8::ScriptCompiler::CompileFunction(
           context, &source, 1, &parameter, 0, nullptr,
           data ? v8::ScriptCompiler::kConsumeCodeCache
                : v8::ScriptCompiler::kNoCompileOptions)
           .ToLocal(&function))
    return v8::MaybeLocal<v8::Function>();
  if (data && data->rejected)
    caches.erase(script.path);
  return function;
}

// The scripts whose caches this process made, with their functions: once
// the page has loaded, the caches are made again with what the load
// compiled too (functions first called by events, timers, the page's own
// calls), which later processes then neither compile nor read the text of.
using MadeCache = std::pair<const InternalScript*, v8::Global<v8::Function>>;
std::vector<MadeCache>& MadeHere() {
  static auto* made = new std::vector<MadeCache>();
  return *made;
}
bool g_caches_remade = false;  // Once per process.

// After the first run of |script|: the cache then holds the functions the
// run compiled too.
void MakeCodeCache(const InternalScript& script,
                   v8::Local<v8::Function> function) {
  auto& caches = CodeCaches();
  if (caches.count(script.path))
    return;
  if (!g_caches_remade) {
    MadeHere().emplace_back(
        &script, v8::Global<v8::Function>(function->GetIsolate(), function));
  }
  std::unique_ptr<v8::ScriptCompiler::CachedData> made(
      v8::ScriptCompiler::CreateCodeCacheForFunction(function));
  if (made && made->length > 0) {
    CodeCache& cache = caches[script.path];
    cache.source_hash = SourceHash(script);
    cache.data.assign(made->data, made->data + made->length);
    g_caches_made = true;
  }
}

void ReportFailure(ScriptState* state,
                   v8::Local<v8::Context> context,
                   const InternalScript& script,
                   const v8::TryCatch& try_catch) {
  v8::Isolate* isolate = context->GetIsolate();
  std::string where = std::string("qv-internal:///") + script.path;
  int line = 0;
  std::string message = "(no exception)";
  std::string stack;
  if (try_catch.HasCaught()) {
    v8::Local<v8::Message> details = try_catch.Message();
    if (!details.IsEmpty()) {
      message = ToStdString(isolate, details->Get());
      line = details->GetLineNumber(context).FromMaybe(0);
    }
    v8::Local<v8::Value> trace;
    if (try_catch.StackTrace(context).ToLocal(&trace) && trace->IsString())
      stack = ToStdString(isolate, trace);
  }
  std::string text = std::string(kInternalScriptFailure) + ": " + where + ":" +
                     std::to_string(line) + ": " + message;
  LOG(ERROR) << text << (stack.empty() ? "" : "\n") << stack;
  if (WebLocalFrameImpl* frame = state->frame()) {
    frame->AddConsoleMessage(WebConsoleMessage::LevelError, text, where, line);
  }
}

}  // namespace

void RemakeInternalScriptCodeCaches(v8::Isolate* isolate) {
  if (g_caches_remade)
    return;
  g_caches_remade = true;
  std::vector<MadeCache> made;
  made.swap(MadeHere());
  if (made.empty())
    return;
  v8::HandleScope handles(isolate);
  ReadCacheFile();  // The others, when they were let go.
  for (auto& entry : made) {
    v8::Local<v8::Function> function = entry.second.Get(isolate);
    std::unique_ptr<v8::ScriptCompiler::CachedData> cache(
        v8::ScriptCompiler::CreateCodeCacheForFunction(function));
    if (cache && cache->length > 0) {
      CodeCache& kept = CodeCaches()[entry.first->path];
      kept.source_hash = SourceHash(*entry.first);
      kept.data.assign(cache->data, cache->data + cache->length);
      g_caches_made = true;
    }
    entry.second.Reset();
  }
  if (WriteCacheFile()) {
    CodeCaches().clear();
    g_cache_file_read = false;
  }
}

void SetInternalScriptCacheFolder(const std::string& folder) {
  CacheFolder() = folder;
  g_cache_file_read = false;
  g_cache_file_unwritable = false;
}

void SetInternalScriptsForTesting(const InternalScript* scripts, size_t count) {
  g_test_scripts = scripts;
  g_test_script_count = scripts ? count : 0;
  CodeCaches().clear();
  g_cache_file_read = false;
  MadeHere().clear();
  g_caches_remade = false;
}

bool RunInternalScripts(ScriptState* state, v8::Local<v8::Context> context) {
  v8::Isolate* isolate = context->GetIsolate();
  v8::HandleScope handles(isolate);
  v8::Context::Scope scope(context);

  // Null prototypes: a page that changes Object.prototype changes nothing
  // the engine looks up on these.
  v8::Local<v8::Object> qv =
      v8::Object::New(isolate, v8::Null(isolate), nullptr, nullptr, 0);
  v8::Local<v8::Object> native =
      v8::Object::New(isolate, v8::Null(isolate), nullptr, nullptr, 0);
  v8::Local<v8::Object> slots =
      v8::Object::New(isolate, v8::Null(isolate), nullptr, nullptr, 0);
  InstallNatives(context, native);
  qv->Set(context, V8String(isolate, "native"), native).Check();
  qv->Set(context, V8String(isolate, "global"), context->Global()).Check();
  qv->Set(context, V8String(isolate, "s"), slots).Check();
  state->set_qv(isolate, qv);

  ReadCacheFile();
  size_t count = g_test_script_count;
  const InternalScript* scripts =
      g_test_scripts ? g_test_scripts : InternalScripts(&count);
  for (size_t i = 0; i < count; ++i) {
    v8::TryCatch try_catch(isolate);
    v8::Local<v8::Function> function;
    v8::Local<v8::Value> argv[] = {qv};
    if (!Compile(context, scripts[i]).ToLocal(&function) ||
        function->Call(context, v8::Undefined(isolate), 1, argv).IsEmpty()) {
      ReportFailure(state, context, scripts[i], try_catch);
      state->set_bootstrap_failed();
      return false;
    }
    MakeCodeCache(scripts[i], function);
  }
  // Once the file holds every cache, the next context (a frame, the next
  // page) reads them from there again: a process usually makes one context,
  // and the caches would sit in its memory for nothing.
  if (WriteCacheFile()) {
    CodeCaches().clear();
    g_cache_file_read = false;
  }
  return true;
}

}  // namespace blink
