// Copyright (c) The qv authors.
// IPC figures between two processes:
//   - a synchronous round trip of a small message over SyncChannel, against a
//     raw socketpair ping-pong of the same number of bytes;
//   - one-way throughput of small async messages (sender to receiver, the
//     receiver reading and dispatching every one).
// Children are forked before any thread starts. Run by hand:
//   ipc_bench [--benchmark_min_time=...]

#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/bind.h"
#include "base/location.h"
#include "base/message_loop/message_loop.h"
#include "base/synchronization/waitable_event.h"
#include "base/threading/thread.h"
#include "benchmark/benchmark.h"
#include "ipc/ipc_channel.h"
#include "ipc/ipc_message_macros.h"
#include "ipc/ipc_sync_channel.h"

#undef IPC_MESSAGE_START
// Forks two children, each holding one end of its own socket pair, and runs the benchmarks in the
// parent against them. The raw child echoes bytes, while the IPC child answers messages from a
// Channel on its own IO thread. The benchmark functions reach their peers through g_raw_fd and
// g_channel, which main sets after the forks and before the run. SummaryReporter collects the
// figures, and main turns their medians into two SUMMARY lines before it tears the channel, the
// thread and the children down.
#define IPC_MESSAGE_START TestMsgStart
IPC_SYNC_MESSAGE_CONTROL1_1(BenchMsg_Echo, std::string, std::string)
IPC_MESSAGE_CONTROL1(BenchMsg_Tick, int)
IPC_SYNC_MESSAGE_CONTROL0_1(BenchMsg_Count, int)

namespace {

const std::string kPayload(16, 'p');  // The small message's text.

// The child's server: on its IO thread, straight on the Channel.
class BenchServer : public IPC::Listener, public IPC::Sender {
 public:
  // Not owned: the event must outlive the server. It is signalled when connecting fails or the
  // channel breaks, which is what lets IpcChildMain finish.
  explicit BenchServer(base::WaitableEvent* done) : done_(done) {}
  void Start(int fd) {
    channel_ = IPC::Channel::Create(IPC::ChannelHandle(fd),
                                    IPC::Channel::MODE_CLIENT, this);
    if (!channel_->Connect())
      done_->Signal();
  }
  // Posted to the IO thread, so the channel is destroyed on the thread that created it.
  void Stop() { channel_.reset(); }
  // The message map sends the reply to a synchronous message through this, so echoes and counts
  // depend on it.
  bool Send(IPC::Message* m) override { return channel_->Send(m); }
  bool OnMessageReceived(const IPC::Message& msg) override {
    bool handled = true;
    IPC_BEGIN_MESSAGE_MAP(BenchServer, msg)
    IPC_MESSAGE_HANDLER(BenchMsg_Echo, OnEcho)
    IPC_MESSAGE_HANDLER(BenchMsg_Tick, OnTick)
    IPC_MESSAGE_HANDLER(BenchMsg_Count, OnCount)
    IPC_MESSAGE_UNHANDLED(handled = false)
    IPC_END_MESSAGE_MAP()
    return handled;
  }
  void OnChannelError() override { done_->Signal(); }

 private:
  void OnEcho(const std::string& in, std::string* out) { *out = in; }
  void OnTick(int) { ++ticks_; }
  void OnCount(int* count) {
    *count = ticks_;
    // Starts the next batch from zero, so that each count can be compared with one batch and not
    // with a running total.
    ticks_ = 0;
  }

  base::WaitableEvent* done_;
  std::unique_ptr<IPC::Channel> channel_;
  int ticks_ = 0;
};

// Runs |body| in a new process that holds only |keep_fd| of the pair, and returns the child's pid
// to the parent. Each side closes the end it doesn't use; a child that kept the parent's end open
// would never read end of file from its own.
pid_t ForkChild(int keep_fd, int close_fd, void (*body)(int)) {
  pid_t pid = fork();
  if (pid == 0) {
    close(close_fd);
    // The kernel kills the child if the parent dies early, so an aborted run leaves no process
    // behind.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    body(keep_fd);
    // Leaves without running the exit handlers or flushing the stdio buffers inherited from the
    // parent.
    _exit(0);
  }
  close(keep_fd);
  return pid;
}

void IpcChildMain(int fd) {
  // Declared before the server and the thread, so it is destroyed after both of its users.
  base::WaitableEvent done(true, false);
  BenchServer server(&done);
  base::Thread io("bench-child-io");
  io.StartWithOptions(base::Thread::Options(base::MessageLoop::TYPE_IO, 0));
  // Unretained is enough because |server| outlives the thread: io.Stop() below joins it before
  // this function returns.
  io.task_runner()->PostTask(
      FROM_HERE,
      base::Bind(&BenchServer::Start, base::Unretained(&server), fd));
  done.Wait();
  io.task_runner()->PostTask(
      FROM_HERE, base::Bind(&BenchServer::Stop, base::Unretained(&server)));
  io.Stop();
}

// Loops because a stream socket may hand over fewer bytes than asked: with n = 100, a read of 60
// leaves 40 for the next turn. End of file and errors both give false, and |buf| may then be
// partly filled.
bool ReadFully(int fd, char* buf, size_t n) {
  while (n) {
    ssize_t r = read(fd, buf, n);
    if (r <= 0)
      return false;
    buf += r;
    n -= static_cast<size_t>(r);
  }
  return true;
}

// The counterpart of ReadFully: a short write moves |buf| on and the rest goes out on the next
// turn.
bool WriteFully(int fd, const char* buf, size_t n) {
  while (n) {
    ssize_t w = write(fd, buf, n);
    if (w <= 0)
      return false;
    buf += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

// The size on the wire of one echo request, so that the raw ping-pong moves
// the same bytes.
size_t EchoMessageSize() {
  // The constructor of a synchronous message wants somewhere to put the reply; this one is never
  // sent, so nothing is written here.
  std::string unused;
  BenchMsg_Echo m(kPayload, &unused);
  return m.size();
}

// Computes the block size the same way as the parent's benchmark does. The two must agree, or one
// side would wait for bytes the other never sends. Returns when a read or write fails or the
// parent's end is closed.
void RawChildMain(int fd) {
  std::vector<char> buf(EchoMessageSize());
  while (ReadFully(fd, buf.data(), buf.size()) &&
         WriteFully(fd, buf.data(), buf.size())) {
  }
}

// SyncChannel needs a listener, but the replies come back through the output pointers of Send, so
// there is nothing to handle here.
class NullListener : public IPC::Listener {
 public:
  bool OnMessageReceived(const IPC::Message&) override { return false; }
};

int g_raw_fd = -1;
// Borrowed from main, which owns the channel and clears this before destroying it.
IPC::SyncChannel* g_channel = nullptr;

void BM_RawSocketpairRoundTrip(benchmark::State& state) {
  std::vector<char> buf(EchoMessageSize(), 'r');
  for (auto _ : state) {
    if (!WriteFully(g_raw_fd, buf.data(), buf.size()) ||
        !ReadFully(g_raw_fd, buf.data(), buf.size())) {
      state.SkipWithError("raw peer failed");
      break;
    }
  }
}
// Real time, because much of a round trip is spent waiting for the other process, which this
// process's CPU time would leave out.
BENCHMARK(BM_RawSocketpairRoundTrip)->UseRealTime();

void BM_IpcSyncRoundTrip(benchmark::State& state) {
  for (auto _ : state) {
    std::string out;
    // Send blocks until the reply has filled |out|. The size check catches a call that succeeds
    // without bringing the 16 characters back.
    if (!g_channel->Send(new BenchMsg_Echo(kPayload, &out)) ||
        out.size() != kPayload.size()) {
      state.SkipWithError("sync send failed");
      break;
    }
  }
}
BENCHMARK(BM_IpcSyncRoundTrip)->UseRealTime();

void BM_IpcOneWayThroughput(benchmark::State& state) {
  const int kBatch = 20000;
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i)
      g_channel->Send(new BenchMsg_Tick(i));
    // Answered after the receiver dispatched every tick before it.
    int count = 0;
    if (!g_channel->Send(new BenchMsg_Count(&count)) || count != kBatch) {
      state.SkipWithError("receiver lost messages");
      break;
    }
  }
  // Counts messages, not batches: 10 iterations are 200,000 items. The library derives
  // items_per_second from this, which SummaryReporter picks up.
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_IpcOneWayThroughput)->UseRealTime()->Unit(benchmark::kMillisecond);

// Prints the usual table and keeps every repetition's figures (not the
// aggregates Google Benchmark adds under --benchmark_repetitions), so that
// the summary is the median of the repetitions.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // Skipping runs without iterations also keeps the division below from dividing by zero.
      if (run.iterations == 0 || run.run_type != Run::RT_Iteration)
        continue;
      // The bare function name, without suffixes such as the real-time marker, so main can look
      // figures up by the name of the function.
      const std::string& name = run.run_name.function_name;
      // The accumulated time is the total over all iterations in seconds: 0.7 s over 100,000
      // iterations is stored as 7 us.
      seconds_per_iteration_[name].push_back(
          run.real_accumulated_time / static_cast<double>(run.iterations));
      auto it = run.counters.find("items_per_second");
      if (it != run.counters.end())
        items_per_second_[name].push_back(it->second.value);
    }
  }
  double Seconds(const std::string& name) const {
    return Median(seconds_per_iteration_, name);
  }
  double ItemsPerSecond(const std::string& name) const {
    return Median(items_per_second_, name);
  }

 private:
  // Gives 0 for a benchmark that left no figures, which main takes as a sign to print no summary.
  // Sorts a copy, since the stored lists are const here. An odd count takes the middle value; an
  // even one averages the middle two, so 1, 2, 4, 9 gives 3.
  static double Median(const std::map<std::string, std::vector<double>>& all,
                       const std::string& name) {
    auto it = all.find(name);
    if (it == all.end() || it->second.empty())
      return 0;
    std::vector<double> values = it->second;
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  }

  std::map<std::string, std::vector<double>> seconds_per_iteration_;
  std::map<std::string, std::vector<double>> items_per_second_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);

  int raw[2], ipc[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, raw) != 0 ||
      !IPC::Channel::CreateSocketPair(&ipc[0], &ipc[1])) {
    perror("socketpair");
    return 1;
  }
  pid_t raw_child = ForkChild(raw[1], raw[0], RawChildMain);
  pid_t ipc_child = ForkChild(ipc[1], ipc[0], IpcChildMain);
  g_raw_fd = raw[0];

  int rc = 0;
  {
    base::MessageLoop main_loop;
    base::Thread io("bench-io");
    io.StartWithOptions(base::Thread::Options(base::MessageLoop::TYPE_IO, 0));
    NullListener listener;
    std::unique_ptr<IPC::SyncChannel> channel = IPC::SyncChannel::Create(
        IPC::ChannelHandle(ipc[0]), IPC::Channel::MODE_SERVER, &listener,
        io.task_runner(), true);
    g_channel = channel.get();

    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    double raw_s = reporter.Seconds("BM_RawSocketpairRoundTrip");
    double ipc_s = reporter.Seconds("BM_IpcSyncRoundTrip");
    double per_s = reporter.ItemsPerSecond("BM_IpcOneWayThroughput");
    // Both figures are needed for a ratio, and a command-line filter can leave either benchmark
    // out. As an example, 7 us raw and 14 us over IPC give 2.000, which still counts as ok.
    if (raw_s > 0 && ipc_s > 0) {
      printf(
          "\nSUMMARY IPC sync round trip: ratio=%.3f target=2.00 %s "
          "(%zu-byte message: raw socketpair %.2f us, IPC sync %.2f us, "
          "medians of the repetitions)\n",
          ipc_s / raw_s, ipc_s / raw_s <= 2.0 ? "ok" : "MISSED",
          EchoMessageSize(), raw_s * 1e6, ipc_s * 1e6);
    }
    // 400,000 messages/s print as ratio 0.500 and ok, 100,000 as 2.000 and MISSED.
    if (per_s > 0) {
      // A ratio of the floor over the figure, so that lower is better as in
      // every other summary.
      printf(
          "SUMMARY IPC one-way small messages: ratio=%.3f target=1.00 %s "
          "(%.0f messages/s, floor 200000)\n",
          200000.0 / per_s, per_s >= 200000 ? "ok" : "MISSED", per_s);
    }
    // The order matters: the borrowed pointer goes first, then the channel while its IO thread
    // still runs, and the thread last.
    g_channel = nullptr;
    channel.reset();
    io.Stop();
  }
  close(raw[0]);
  for (pid_t pid : {raw_child, ipc_child}) {
    int status;
    // The IPC child was forked while raw[0] was open and holds a copy of it, so closing it above
    // need not give the raw child end of file. The signal ends the children without relying on
    // that, and waitpid then reaps them.
    kill(pid, SIGTERM);
    waitpid(pid, &status, 0);
  }
  benchmark::Shutdown();
  return rc;
}
