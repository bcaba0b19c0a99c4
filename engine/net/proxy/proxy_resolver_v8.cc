// Copyright (c) The qv authors.

#include "net/proxy/proxy_resolver_v8.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include <node.h>
#include <v8.h>

#include "base/bind.h"
#include "base/location.h"
#include "base/logging.h"
#include "base/message_loop/message_loop.h"
#include "net/base/net_errors.h"
#include "net/dns/host_resolver.h"
#include "net/proxy/pac_library.h"

namespace net {

namespace {

// Foreground tasks V8 posts for the PAC isolate; run on the PAC thread
// after each evaluation.
class PacTaskRunner : public v8::TaskRunner {
 public:
  void PostTask(std::unique_ptr<v8::Task> task) override {
    // V8 may post from its worker threads while the PAC thread drains the queue, so both sides
    // take this lock.
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  void PostDelayedTask(std::unique_ptr<v8::Task> task,
                       double delay_in_seconds) override {
    // Delayed work (GC heuristics) is not worth a timer here: it runs at
    // the next evaluation.
    PostTask(std::move(task));
  }
  // Tasks only ever run between evaluations, never nested.
  void PostNonNestableTask(std::unique_ptr<v8::Task> task) override {
    PostTask(std::move(task));
  }
  void PostNonNestableDelayedTask(std::unique_ptr<v8::Task> task,
                                  double delay_in_seconds) override {
    PostTask(std::move(task));
  }
  bool NonNestableTasksEnabled() const override { return true; }
  bool NonNestableDelayedTasksEnabled() const override { return true; }
  // Idle tasks are dropped here; V8 is told through IdleTasksEnabled() not to post them.
  void PostIdleTask(std::unique_ptr<v8::IdleTask> task) override {}
  bool IdleTasksEnabled() override { return false; }

  void RunAll() {
    // A task may post further tasks, which land in tasks_ and run in the next round. The cap of 8
    // rounds keeps a chain that reposts itself from holding the PAC thread; what is left waits for
    // the next RunAll().
    for (int round = 0; round < 8; ++round) {
      std::deque<std::unique_ptr<v8::Task>> tasks;
      {
        // The queue is swapped out under the lock and run after it is released. Running tasks with
        // the lock held would deadlock as soon as one of them called PostTask().
        std::lock_guard<std::mutex> lock(mutex_);
        tasks.swap(tasks_);
      }
      if (tasks.empty())
        return;
      for (auto& task : tasks)
        task->Run();
    }
  }

 private:
  std::mutex mutex_;
  std::deque<std::unique_ptr<v8::Task>> tasks_;
};

class PacPlatformDelegate : public node::IsolatePlatformDelegate {
 public:
  PacPlatformDelegate() : runner_(std::make_shared<PacTaskRunner>()) {}
  std::shared_ptr<v8::TaskRunner> GetForegroundTaskRunner() override {
    return runner_;
  }
  bool IdleTasksEnabled() override { return false; }
  PacTaskRunner* runner() { return runner_.get(); }

 private:
  // Shared with V8, which may keep its own reference from GetForegroundTaskRunner() beyond the use
  // made of it here.
  std::shared_ptr<PacTaskRunner> runner_;
};

// Set once by EnsureV8Initialized() and not freed afterwards. CreateIsolate() calls that method
// before it uses the pointer, and Shutdown() touches it only when an isolate was made.
node::MultiIsolatePlatform* g_platform = nullptr;

// Terminates the isolate's JavaScript when an armed deadline passes.
class Watchdog {
 public:
  explicit Watchdog(v8::Isolate* isolate)
      : isolate_(isolate), thread_([this] { Loop(); }) {}
  ~Watchdog() {
    {
      // quit_ changes under the lock so that Loop() cannot test it, miss the notification and then
      // sleep for good, which would hang the join below.
      std::lock_guard<std::mutex> lock(mutex_);
      quit_ = true;
    }
    cv_.notify_all();
    thread_.join();
  }
  void Arm(int ms) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Each Arm() starts a full new limit and clears the outcome of the run before. The
    // notification moves Loop() from its open-ended wait to a timed one.
    deadline_ =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    armed_ = true;
    fired_ = false;
    cv_.notify_all();
  }
  // True when the deadline passed (the isolate was told to terminate).
  bool Disarm() {
    // Loop() fires while holding this mutex, so once Disarm() returns no late termination can
    // arrive from this run. A true answer means a termination was requested and may still be
    // pending in the isolate; the caller has to cancel it, which ReportFailure() does.
    std::lock_guard<std::mutex> lock(mutex_);
    armed_ = false;
    return fired_;
  }
  // Stops a running evaluation now (the resolver is going away).
  void FireNow() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Does nothing when no run is armed, so a termination is not left behind for code outside an
    // evaluation. That is why callers arm first and then look at aborted().
    if (armed_) {
      fired_ = true;
      armed_ = false;
      isolate_->TerminateExecution();
    }
  }

 private:
  void Loop() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!quit_) {
      if (!armed_) {
        cv_.wait(lock);
        continue;
      }
      // A timeout alone is not enough. The mutex is reacquired after the wait, and by then the run
      // may have been disarmed, or disarmed and armed again with a later deadline_; in both cases
      // the tests fail and the loop goes round again.
      if (cv_.wait_until(lock, deadline_) == std::cv_status::timeout &&
          armed_ && std::chrono::steady_clock::now() >= deadline_) {
        fired_ = true;
        armed_ = false;
        isolate_->TerminateExecution();
      }
    }
  }

  v8::Isolate* isolate_;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::chrono::steady_clock::time_point deadline_;
  bool armed_ = false;
  bool fired_ = false;
  bool quit_ = false;
  // Declared last so that the mutex, the condition variable and the flags are all constructed
  // before the thread starts running Loop() on them.
  std::thread thread_;
};

std::string ToUtf8(v8::Isolate* isolate, v8::Local<v8::Value> value) {
  // The conversion can fail, for instance when an object's toString throws. The text pointer is
  // then null and the result is an empty string.
  v8::String::Utf8Value text(isolate, value);
  return *text ? std::string(*text, text.length()) : std::string();
}

// The first address of the wanted family, in the resolver's order.
std::string FirstOfFamily(const std::vector<std::string>& addresses,
                          bool want_v6) {
  for (const std::string& a : addresses) {
    // A colon occurs in IPv6 text and not in dotted IPv4 text, so its presence decides the family.
    // With want_v6 false, the first entry without a colon is returned; with no match the result is
    // empty.
    if ((a.find(':') != std::string::npos) == want_v6)
      return a;
  }
  return std::string();
}

// The address this host would use to reach the outside (a UDP "connect"
// sends nothing), for myIpAddress when the host name does not resolve to
// anything but loopback.
std::string RouteAddress() {
  int fd = socket(AF_INET, SOCK_DGRAM, 0);
  if (fd < 0)
    return std::string();
  sockaddr_in target = {};
  target.sin_family = AF_INET;
  target.sin_port = htons(53);
  inet_pton(AF_INET, "198.51.100.1", &target.sin_addr);
  std::string out;
  // Connecting a datagram socket makes the kernel pick a route and a source address, which
  // getsockname() then reads back. The socket is IPv4, so a host with no IPv4 route yields an
  // empty string, as does any other failing step.
  if (connect(fd, reinterpret_cast<sockaddr*>(&target), sizeof(target)) == 0) {
    sockaddr_in local = {};
    socklen_t len = sizeof(local);
    char text[INET_ADDRSTRLEN];
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &len) == 0 &&
        inet_ntop(AF_INET, &local.sin_addr, text, sizeof(text)))
      out = text;
  }
  close(fd);
  return out;
}

}  // namespace

// Everything that runs on the PAC thread: the isolate, its context and the
// host resolver the native helpers use.
class ProxyResolverV8::Core : public base::RefCountedThreadSafe<Core> {
 public:
  explicit Core(int time_limit_ms) : time_limit_ms_(time_limit_ms) {}

  // PAC thread.
  int Load(const std::string& script) {
    // The isolate is made on the first load and reused by later ones, while each load gets a new
    // context. Globals left by an earlier script are therefore not visible to the next one.
    if (!isolate_ && !CreateIsolate())
      return ERR_PAC_SCRIPT_FAILED;
    v8::Locker locker(isolate_);
    v8::Isolate::Scope isolate_scope(isolate_);
    v8::HandleScope handle_scope(isolate_);
    v8::Local<v8::Context> context = v8::Context::New(isolate_);
    v8::Context::Scope context_scope(context);
    v8::Local<v8::Object> global = context->Global();
    // The natives go in before either script runs, so top-level code can already call them.
    InstallNative(context, global, "dnsResolve", &Core::DnsResolve);
    InstallNative(context, global, "dnsResolveEx", &Core::DnsResolveEx);
    InstallNative(context, global, "myIpAddress", &Core::MyIpAddress);
    InstallNative(context, global, "myIpAddressEx", &Core::MyIpAddressEx);
    InstallNative(context, global, "alert", &Core::Alert);
    // The library runs first so that the PAC script can use its functions while loading. Each of
    // the two runs arms the watchdog separately: with a limit of 5000 ms, loading may take up to
    // about 10 seconds in total.
    if (!RunScript(context, PacLibrarySource(), "pac-library.js") ||
        !RunScript(context, script, "proxy.pac"))
      return ERR_PAC_SCRIPT_FAILED;
    v8::Local<v8::Value> find;
    if (!global
             ->Get(context,
                   v8::String::NewFromUtf8Literal(isolate_, "FindProxyForURL"))
             .ToLocal(&find) ||
        !find->IsFunction()) {
      LOG(ERROR) << "The PAC script defines no FindProxyForURL function";
      return ERR_PAC_SCRIPT_FAILED;
    }
    // Stored only once both scripts have run and the function was found, so find_ is empty until a
    // load has succeeded. Find() relies on that.
    context_.Reset(isolate_, context);
    find_.Reset(isolate_, find.As<v8::Function>());
    delegate_.runner()->RunAll();
    return OK;
  }

  // PAC thread. OK and the answer, or a net error.
  int Find(const GURL& url, std::string* pac) {
    // Covers a call made before any successful load, as well as one where no isolate exists.
    if (!isolate_ || find_.IsEmpty())
      return ERR_PAC_SCRIPT_FAILED;
    v8::Locker locker(isolate_);
    v8::Isolate::Scope isolate_scope(isolate_);
    v8::HandleScope handle_scope(isolate_);
    v8::Local<v8::Context> context = context_.Get(isolate_);
    v8::Context::Scope context_scope(context);
    // The script receives the URL and the host. An IPv6 host is passed without its square
    // brackets.
    v8::Local<v8::Value> argv[] = {
        v8::String::NewFromUtf8(isolate_, url.spec().c_str()).ToLocalChecked(),
        v8::String::NewFromUtf8(isolate_, url.HostNoBrackets().c_str())
            .ToLocalChecked()};
    v8::TryCatch try_catch(isolate_);
    // Arming comes before the aborted() test. If Abort() ran earlier, its FireNow() found nothing
    // armed, and the test below catches it; if it runs later, its own FireNow() stops the script.
    // With the order reversed, an Abort() between the two steps would be missed.
    watchdog_->Arm(time_limit_ms_);
    if (aborted())
      watchdog_->FireNow();  // Closing began before the run.
    v8::MaybeLocal<v8::Value> maybe =
        find_.Get(isolate_)->Call(context, context->Global(), 2, argv);
    bool timed_out = watchdog_->Disarm();
    v8::Local<v8::Value> result;
    int rv = OK;
    // timed_out counts even when the call produced a value. The deadline can pass between the
    // script's return and Disarm(), and the pending termination must then be cancelled in
    // ReportFailure().
    if (timed_out || !maybe.ToLocal(&result)) {
      ReportFailure(try_catch, timed_out, "FindProxyForURL");
      rv = ERR_PAC_SCRIPT_FAILED;
    } else if (!result->IsString()) {
      // Null, undefined or a number is not converted to text; it fails the lookup.
      LOG(ERROR) << "FindProxyForURL answered a non-string";
      rv = ERR_PAC_SCRIPT_FAILED;
    } else {
      *pac = ToUtf8(isolate_, result);
    }
    delegate_.runner()->RunAll();
    return rv;
  }

  // Any thread: stops a running evaluation.
  void Abort() {
    // Held across the flag and the pointer because the PAC thread creates and destroys watchdog_
    // under the same mutex. Before the first load there is no watchdog, and the flag alone makes
    // queued work give up.
    std::lock_guard<std::mutex> lock(abort_mutex_);
    aborted_ = true;
    if (watchdog_)
      watchdog_->FireNow();
  }
  bool aborted() {
    std::lock_guard<std::mutex> lock(abort_mutex_);
    return aborted_;
  }

  // PAC thread, last.
  void Shutdown() {
    // Nothing to tear down when no load ever got as far as creating the isolate.
    if (!isolate_)
      return;
    {
      v8::Locker locker(isolate_);
      v8::Isolate::Scope isolate_scope(isolate_);
      // The persistent handles point into the isolate's heap, so they are released while it still
      // exists.
      context_.Reset();
      find_.Reset();
    }
    {
      // Keeps Abort() on another thread from using the watchdog while it is destroyed. The
      // destructor joins the watchdog's thread, which does not take abort_mutex_, so the join
      // cannot deadlock. It also has to finish before Dispose(), since that thread calls into the
      // isolate.
      std::lock_guard<std::mutex> lock(abort_mutex_);
      watchdog_.reset();
    }
    g_platform->UnregisterIsolate(isolate_);
    isolate_->Dispose();
    isolate_ = nullptr;
    // Disposing the isolate frees its array buffers through the allocator, so the allocator goes
    // last.
    delete allocator_;
    allocator_ = nullptr;
  }

 private:
  friend class base::RefCountedThreadSafe<Core>;
  // The last reference may be dropped on any thread, but the isolate belongs to the PAC thread.
  // Shutdown() must therefore have run there before.
  ~Core() { DCHECK(!isolate_); }

  typedef void (Core::*Native)(const v8::FunctionCallbackInfo<v8::Value>&);

  bool CreateIsolate() {
    ProxyResolverV8::EnsureV8Initialized();
    allocator_ = v8::ArrayBuffer::Allocator::NewDefaultAllocator();
    v8::Isolate::CreateParams params;
    params.array_buffer_allocator = allocator_;
    // A script has no business with much memory.
    params.constraints.ConfigureDefaultsFromHeapSize(0, 64 * 1024 * 1024);
    // Allocation and initialization are split so that the platform knows the isolate in between.
    // V8 asks the platform for the foreground task runner during Initialize(), and that lookup
    // needs the registration.
    isolate_ = v8::Isolate::Allocate();
    g_platform->RegisterIsolate(isolate_, &delegate_);
    v8::Isolate::Initialize(isolate_, params);
    isolate_->AddNearHeapLimitCallback(&Core::NearHeapLimit, this);
    // Abort() may be reading watchdog_ on another thread. If it already ran, aborted_ is set and
    // the next RunScript() stops at once.
    std::lock_guard<std::mutex> lock(abort_mutex_);
    watchdog_.reset(new Watchdog(isolate_));
    host_resolver_ = HostResolver::CreateDefaultResolver(nullptr);
    return true;
  }

  // Out of memory is a failed script, not a dead browser: stop it and give
  // it room to unwind.
  static size_t NearHeapLimit(void* data, size_t current, size_t initial) {
    Core* self = static_cast<Core*>(data);
    LOG(ERROR) << "The PAC script uses too much memory";
    // The watchdog has not fired in this case, so the failure is recognized by
    // try_catch.HasTerminated() in ReportFailure(). The raised limit lets the stack unwind: at 64
    // MiB the callback returns 80 MiB.
    self->isolate_->TerminateExecution();
    return current + 16 * 1024 * 1024;
  }

  void InstallNative(v8::Local<v8::Context> context,
                     v8::Local<v8::Object> global,
                     const char* name,
                     Native native) {
    // A pointer to a member function does not fit into a v8::External, so the function carries an
    // index into natives_ instead. The first load uses indexes 0 to 4 and a second one 5 to 9;
    // entries are not removed, so functions of an older context keep valid indexes.
    natives_.push_back(native);
    v8::Local<v8::Array> data = v8::Array::New(isolate_, 2);
    // A raw pointer with no reference taken. It holds because the isolate is disposed in
    // Shutdown(), before the Core can be destroyed.
    data->Set(context, 0, v8::External::New(isolate_, this)).Check();
    data->Set(context, 1,
              v8::Integer::New(isolate_, static_cast<int>(natives_.size() - 1)))
        .Check();
    v8::Local<v8::Function> fn =
        v8::Function::New(context, &Core::Dispatch, data).ToLocalChecked();
    global
        ->Set(context, v8::String::NewFromUtf8(isolate_, name).ToLocalChecked(),
              fn)
        .Check();
  }

  static void Dispatch(const v8::FunctionCallbackInfo<v8::Value>& info) {
    // V8 takes a plain function as callback, so this static one unpacks the array built in
    // InstallNative(), element 0 for the Core and element 1 for the index, and forwards the call
    // to the member.
    v8::Isolate* isolate = info.GetIsolate();
    v8::Local<v8::Context> context = isolate->GetCurrentContext();
    v8::Local<v8::Array> data = info.Data().As<v8::Array>();
    Core* self = static_cast<Core*>(
        data->Get(context, 0).ToLocalChecked().As<v8::External>()->Value());
    int index = data->Get(context, 1)
                    .ToLocalChecked()
                    ->Int32Value(context)
                    .FromMaybe(0);
    (self->*(self->natives_[index]))(info);
  }

  std::vector<std::string> Resolve(const std::string& host) {
    std::vector<std::string> addresses;
    // Every failure, including a name of 256 bytes or more, ends as an empty list, which callers
    // treat as "no address". The aborted() test keeps a closing resolver from starting another
    // lookup.
    if (host.empty() || host.size() > 255 || !host_resolver_ || aborted())
      return addresses;
    // Blocks the PAC thread. A termination requested meanwhile takes effect when control is back
    // in JavaScript, not inside the lookup.
    if (host_resolver_->ResolveBlocking(host, &addresses) != OK)
      addresses.clear();
    return addresses;
  }

  void ReturnString(const v8::FunctionCallbackInfo<v8::Value>& info,
                    const std::string& text) {
    info.GetReturnValue().Set(
        v8::String::NewFromUtf8(isolate_, text.c_str()).ToLocalChecked());
  }

  std::string HostArgument(const v8::FunctionCallbackInfo<v8::Value>& info) {
    // A missing argument becomes an empty host, which Resolve() turns into an empty list.
    return info.Length() < 1 ? std::string() : ToUtf8(isolate_, info[0]);
  }

  void DnsResolve(const v8::FunctionCallbackInfo<v8::Value>& info) {
    // Answers IPv4 only: a host with nothing but IPv6 addresses gives null, the same as a failed
    // lookup.
    std::string address = FirstOfFamily(Resolve(HostArgument(info)), false);
    if (address.empty())
      info.GetReturnValue().SetNull();
    else
      ReturnString(info, address);
  }

  void DnsResolveEx(const v8::FunctionCallbackInfo<v8::Value>& info) {
    // Both families are joined with semicolons in the resolver's order, so addresses A and B give
    // "A;B". Unlike dnsResolve, a failure gives an empty string and not null.
    std::string out;
    for (const std::string& a : Resolve(HostArgument(info)))
      out += (out.empty() ? "" : ";") + a;
    ReturnString(info, out);
  }

  std::vector<std::string> OwnAddresses() {
    // The zeroed buffer and the size passed as one less keep a final NUL even if the host name is
    // cut off, which gethostname() does not promise by itself.
    char name[256] = {0};
    std::vector<std::string> out;
    if (gethostname(name, sizeof(name) - 1) == 0) {
      for (const std::string& a : Resolve(name)) {
        // A host name is often mapped to loopback locally, and such an address is of no use for
        // choosing a proxy. If nothing else remains, the route lookup below takes over.
        if (a.compare(0, 4, "127.") != 0 && a != "::1")
          out.push_back(a);
      }
    }
    if (out.empty()) {
      std::string route = RouteAddress();
      if (!route.empty())
        out.push_back(route);
    }
    return out;
  }

  void MyIpAddress(const v8::FunctionCallbackInfo<v8::Value>& info) {
    // A string is returned in every case, loopback being the last resort. myIpAddressEx below has
    // no such fallback and may answer an empty string.
    std::string address = FirstOfFamily(OwnAddresses(), false);
    ReturnString(info, address.empty() ? "127.0.0.1" : address);
  }

  void MyIpAddressEx(const v8::FunctionCallbackInfo<v8::Value>& info) {
    std::string out;
    for (const std::string& a : OwnAddresses())
      out += (out.empty() ? "" : ";") + a;
    ReturnString(info, out);
  }

  void Alert(const v8::FunctionCallbackInfo<v8::Value>& info) {
    // The text comes from the script, so it is cut to 1024 bytes to keep one call from flooding
    // the log.
    LOG(INFO) << "PAC alert: " << HostArgument(info).substr(0, 1024);
  }

  bool RunScript(v8::Local<v8::Context> context,
                 const std::string& source,
                 const char* name) {
    v8::TryCatch try_catch(isolate_);
    v8::Local<v8::String> text;
    if (!v8::String::NewFromUtf8(isolate_, source.data(),
                                 v8::NewStringType::kNormal,
                                 static_cast<int>(source.size()))
             .ToLocal(&text)) {
      LOG(ERROR) << "The PAC script is too long";
      return false;
    }
    v8::ScriptOrigin origin(
        isolate_, v8::String::NewFromUtf8(isolate_, name).ToLocalChecked());
    watchdog_->Arm(time_limit_ms_);
    if (aborted())
      watchdog_->FireNow();  // Closing began before the run.
    v8::Local<v8::Script> script;
    // Compiling and running share one time limit. Either step yields an empty handle on an
    // exception or a termination.
    bool ok = v8::Script::Compile(context, text, &origin).ToLocal(&script) &&
              !script->Run(context).IsEmpty();
    bool timed_out = watchdog_->Disarm();
    // A run that finished but was also marked as timed out still goes through ReportFailure(),
    // which clears the pending termination.
    if (ok && !timed_out)
      return true;
    ReportFailure(try_catch, timed_out, name);
    return false;
  }

  void ReportFailure(const v8::TryCatch& try_catch,
                     bool timed_out,
                     const char* what) {
    // HasTerminated() covers stops that did not come from the watchdog, such as the heap limit.
    if (timed_out || try_catch.HasTerminated()) {
      if (aborted())
        LOG(WARNING) << "PAC script " << what << " stopped: closing";
      else
        LOG(ERROR) << "PAC script error: " << what << " was stopped after "
                   << time_limit_ms_ << " ms";
      // The isolate is reused for the next run. Without the cancel, the leftover termination could
      // stop that run as soon as it entered JavaScript.
      isolate_->CancelTerminateExecution();
      return;
    }
    std::string message = try_catch.HasCaught()
                              ? ToUtf8(isolate_, try_catch.Exception())
                              : std::string("unknown error");
    int line = 0;
    v8::Local<v8::Message> details = try_catch.Message();
    if (!details.IsEmpty())
      line = details->GetLineNumber(isolate_->GetCurrentContext()).FromMaybe(0);
    LOG(ERROR) << "PAC script error: " << what << " line " << line << ": "
               << message.substr(0, 1024);
  }

  const int time_limit_ms_;
  // Null before the first load and again after Shutdown(); Load(), Find() and Shutdown() test it
  // to tell which state they are in.
  v8::Isolate* isolate_ = nullptr;
  v8::ArrayBuffer::Allocator* allocator_ = nullptr;
  // Registered with the platform by address, so it has to stay in place until Shutdown()
  // unregisters the isolate.
  PacPlatformDelegate delegate_;
  // Guards aborted_ and changes to watchdog_. The PAC thread is the sole writer of that pointer,
  // so it may read it without the lock.
  std::mutex abort_mutex_;
  bool aborted_ = false;
  std::unique_ptr<Watchdog> watchdog_;
  scoped_ptr<HostResolver> host_resolver_;
  std::vector<Native> natives_;
  v8::Global<v8::Context> context_;
  v8::Global<v8::Function> find_;
};

namespace {

// The reply carries a weak pointer to the resolver, which belongs to the origin thread. It is
// therefore passed through here untouched and posted back, not run. The reference to the Core
// keeps it alive while the task is queued.
void LoadOnPacThread(scoped_refptr<ProxyResolverV8::Core> core,
                     std::string script,
                     scoped_refptr<base::SingleThreadTaskRunner> origin,
                     base::Callback<void(int)> reply) {
  int rv = core->aborted() ? ERR_ABORTED : core->Load(script);
  origin->PostTask(FROM_HERE, base::Bind(reply, rv));
}

void FindOnPacThread(scoped_refptr<ProxyResolverV8::Core> core,
                     GURL url,
                     scoped_refptr<base::SingleThreadTaskRunner> origin,
                     base::Callback<void(int, const std::string&)> reply) {
  std::string pac;
  // A lookup still queued when closing begins is skipped without entering V8.
  int rv = core->aborted() ? ERR_ABORTED : core->Find(url, &pac);
  origin->PostTask(FROM_HERE, base::Bind(reply, rv, pac));
}

void ShutdownOnPacThread(scoped_refptr<ProxyResolverV8::Core> core) {
  core->Shutdown();
}

}  // namespace

// static
void ProxyResolverV8::EnsureV8Initialized() {
  static std::once_flag once;
  // Resolvers on different threads may get here at the same time; later callers wait until the
  // first has finished. The platform must be in place before V8::Initialize().
  std::call_once(once, [] {
    g_platform = node::MultiIsolatePlatform::Create(2).release();
    v8::V8::InitializePlatform(g_platform);
    v8::V8::Initialize();
  });
}

ProxyResolverV8::ProxyResolverV8(int time_limit_ms)
    : core_(new Core(time_limit_ms)), thread_("PAC"), weak_factory_(this) {
  // DNS lookups and scripts need a big stack less than V8 does.
  thread_.StartWithOptions(
      base::Thread::Options(base::MessageLoop::TYPE_DEFAULT, 4 * 1024 * 1024));
}

ProxyResolverV8::~ProxyResolverV8() {
  // Comes first so that a running script is terminated. Otherwise Stop() could wait for the rest
  // of its time limit.
  core_->Abort();
  if (thread_.task_runner())
    thread_.task_runner()->PostTask(FROM_HERE,
                                    base::Bind(&ShutdownOnPacThread, core_));
  // Joins the PAC thread, so no task uses the Core after this point. Replies it posted during the
  // wait find their weak pointer invalid later, so the entries still in the maps are the ones to
  // answer here, once each.
  thread_.Stop();
  // Owed answers go out later, never from inside the destructor.
  for (auto& entry : load_callbacks_)
    base::MessageLoop::current()->PostTask(
        FROM_HERE, base::Bind(entry.second, static_cast<int>(ERR_ABORTED)));
  for (auto& entry : result_callbacks_)
    base::MessageLoop::current()->PostTask(
        FROM_HERE,
        base::Bind(entry.second, static_cast<int>(ERR_ABORTED), std::string()));
}

void ProxyResolverV8::SetPacScript(const std::string& script,
                                   const LoadCallback& callback) {
  // Only the id travels to the PAC thread; the callback stays in the map, where the destructor can
  // find it if it is still owed.
  int id = ++next_id_;
  load_callbacks_[id] = callback;
  thread_.task_runner()->PostTask(
      FROM_HERE, base::Bind(&LoadOnPacThread, core_, script,
                            base::MessageLoop::current()->task_runner(),
                            base::Bind(&ProxyResolverV8::OnLoaded,
                                       weak_factory_.GetWeakPtr(), id)));
}

void ProxyResolverV8::GetProxyForURL(const GURL& url,
                                     const ResultCallback& callback) {
  int id = ++next_id_;
  result_callbacks_[id] = callback;
  // Tasks run in the order posted, so a lookup made right after SetPacScript() waits behind that
  // load and uses its script.
  thread_.task_runner()->PostTask(
      FROM_HERE, base::Bind(&FindOnPacThread, core_, url,
                            base::MessageLoop::current()->task_runner(),
                            base::Bind(&ProxyResolverV8::OnResult,
                                       weak_factory_.GetWeakPtr(), id)));
}

void ProxyResolverV8::OnLoaded(int id, int result) {
  auto it = load_callbacks_.find(id);
  if (it == load_callbacks_.end())
    return;
  // The callback is copied and its entry erased before it runs, because it may start another call
  // or delete this resolver. Nothing may touch members after Run().
  LoadCallback callback = it->second;
  load_callbacks_.erase(it);
  callback.Run(result);
}

void ProxyResolverV8::OnResult(int id, int result, const std::string& pac) {
  auto it = result_callbacks_.find(id);
  if (it == result_callbacks_.end())
    return;
  ResultCallback callback = it->second;
  result_callbacks_.erase(it);
  callback.Run(result, pac);
}

scoped_ptr<ProxyResolver> ProxyResolverFactoryV8::CreateProxyResolver() {
  // Each resolver brings its own thread, and its own isolate from the first load on, so a slow
  // script in one does not hold up another.
  return scoped_ptr<ProxyResolver>(new ProxyResolverV8(time_limit_ms_));
}

}  // namespace net
