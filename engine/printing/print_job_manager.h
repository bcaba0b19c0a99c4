// Copyright (c) The qv authors.
// The browser's print job manager (owned by the browser main parts) and
// the process-wide queue of printer queries that wait for their document:
// the query that gave a document cookie is found again by the next request
// with that cookie.

#ifndef PRINTING_PRINT_JOB_MANAGER_H_
#define PRINTING_PRINT_JOB_MANAGER_H_

#include <mutex>
#include <vector>

#include "base/memory/ref_counted.h"
#include "printing/printer_query.h"

namespace printing {

class PrintQueriesQueue : public base::RefCountedThreadSafe<PrintQueriesQueue> {
 public:
  PrintQueriesQueue();

  // Keeps |query| (it has a cookie) until it is popped or the queue stops.
  void QueuePrinterQuery(PrinterQuery* query);
  // The queued query with |document_cookie|, removed from the queue; null
  // when none.
  scoped_refptr<PrinterQuery> PopPrinterQuery(int document_cookie);
  scoped_refptr<PrinterQuery> CreatePrinterQuery(int render_process_id,
                                                 int render_view_id);
  // Stops every queued query.
  void Shutdown();
  size_t size_for_testing() const;

 private:
  friend class base::RefCountedThreadSafe<PrintQueriesQueue>;
  ~PrintQueriesQueue();

  mutable std::mutex lock_;
  std::vector<scoped_refptr<PrinterQuery>> queued_queries_;
};

class PrintJobManager {
 public:
  PrintJobManager();
  ~PrintJobManager();
  PrintJobManager(const PrintJobManager&) = delete;
  PrintJobManager& operator=(const PrintJobManager&) = delete;

  // The one manager of the browser process (null outside its life).
  static PrintJobManager* Get();

  scoped_refptr<PrintQueriesQueue> queue() { return queue_; }

 private:
  scoped_refptr<PrintQueriesQueue> queue_;
};

}  // namespace printing

#endif  // PRINTING_PRINT_JOB_MANAGER_H_
