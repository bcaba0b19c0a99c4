// Copyright (c) The qv authors.

#include "printing/print_job_manager.h"

#include <atomic>

namespace printing {

namespace {
// Keeps printer queries between the request that created their document cookie and the one that
// asks for it again. PrintJobManager registers itself in this pointer and owns a reference to the
// queue; the pointer is atomic, so Get() needs no lock. The queue guards its list with a mutex and
// calls StopWorker only after releasing it.
std::atomic<PrintJobManager*> g_manager{nullptr};
// Queued queries a hostile renderer could pile up are bounded.
constexpr size_t kMaxQueuedQueries = 64;
}  // namespace

PrintQueriesQueue::PrintQueriesQueue() = default;
PrintQueriesQueue::~PrintQueriesQueue() = default;

void PrintQueriesQueue::QueuePrinterQuery(PrinterQuery* query) {
  scoped_refptr<PrinterQuery> dropped;
  {
    std::lock_guard<std::mutex> lock(lock_);
    if (queued_queries_.size() >= kMaxQueuedQueries) {
      // The oldest query makes room: the 65th pushes out the first. |dropped| keeps it alive until
      // it is stopped below.
      dropped = queued_queries_.front();
      queued_queries_.erase(queued_queries_.begin());
    }
    queued_queries_.push_back(query);
  }
  if (dropped)
    dropped->StopWorker();
}

scoped_refptr<PrinterQuery> PrintQueriesQueue::PopPrinterQuery(
    int document_cookie) {
  std::lock_guard<std::mutex> lock(lock_);
  for (auto it = queued_queries_.begin(); it != queued_queries_.end(); ++it) {
    // A query still waiting for its callback is passed over, even if its cookie matches.
    if ((*it)->cookie() == document_cookie && !(*it)->is_callback_pending()) {
      scoped_refptr<PrinterQuery> query = *it;
      queued_queries_.erase(it);
      return query;
    }
  }
  return nullptr;
}

scoped_refptr<PrinterQuery> PrintQueriesQueue::CreatePrinterQuery(
    int render_process_id,
    int render_view_id) {
  return new PrinterQuery(render_process_id, render_view_id);
}

void PrintQueriesQueue::Shutdown() {
  std::vector<scoped_refptr<PrinterQuery>> queries;
  {
    std::lock_guard<std::mutex> lock(lock_);
    // The swap empties the queue in one step, so no query can be both popped and stopped here.
    queries.swap(queued_queries_);
  }
  for (const auto& query : queries)
    query->StopWorker();
}

size_t PrintQueriesQueue::size_for_testing() const {
  std::lock_guard<std::mutex> lock(lock_);
  return queued_queries_.size();
}

PrintJobManager::PrintJobManager() : queue_(new PrintQueriesQueue()) {
  g_manager.store(this);
}

PrintJobManager::~PrintJobManager() {
  queue_->Shutdown();
  PrintJobManager* expected = this;
  // Clears the pointer only if it still names this manager, so a newer one stays registered.
  g_manager.compare_exchange_strong(expected, nullptr);
}

// static
PrintJobManager* PrintJobManager::Get() {
  return g_manager.load();
}

}  // namespace printing
