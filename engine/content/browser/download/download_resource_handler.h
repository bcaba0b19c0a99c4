// The IO-thread side of one download: takes over a main-frame request
// whose response is to be saved. Reading waits until the item's target is
// known; then every chunk goes to the download's file on the FILE thread.
// Reference counted: the loader and the tasks posted for it hold it.

#ifndef CONTENT_BROWSER_DOWNLOAD_DOWNLOAD_RESOURCE_HANDLER_H_
#define CONTENT_BROWSER_DOWNLOAD_DOWNLOAD_RESOURCE_HANDLER_H_

#include "base/memory/ref_counted.h"
#include "base/memory/weak_ptr.h"

namespace net {
class URLRequest;
}

namespace content {

class DownloadFile;
class DownloadItemImpl;

class DownloadResourceHandler
    : public base::RefCountedThreadSafe<DownloadResourceHandler> {
 public:
  // What reads the request (the resource loader), IO thread.
  class Reader {
   public:
    virtual void ResumeReading() = 0;
    virtual void CancelRequest() = 0;
    // One chunk given to OnData() is on disk (reading stops while too many
    // are not).
    virtual void OnChunkWritten() = 0;

   protected:
    virtual ~Reader() = default;
  };

  DownloadResourceHandler(Reader* reader, int child_id, int route_id);

  // IO thread, from the reader. Headers are in: the download starts on the
  // UI thread; the reader waits for ResumeReading().
  void OnResponseStarted(net::URLRequest* request);
  // The reader hears OnChunkWritten() once the chunk is written.
  void OnData(const char* data, int size);
  // The request ended with |error| (0: complete); the reader is gone.
  void OnFinished(int error);
  void DidWriteChunk();

  // IO thread, posted by the item on the UI thread.
  void Attach(base::WeakPtr<DownloadItemImpl> item);
  void StartWriting(scoped_refptr<DownloadFile> file);
  void Cancel();

 private:
  friend class base::RefCountedThreadSafe<DownloadResourceHandler>;
  ~DownloadResourceHandler();

  Reader* reader_;
  const int child_id_;
  const int route_id_;
  base::WeakPtr<DownloadItemImpl> item_;
  bool attached_ = false;
  scoped_refptr<DownloadFile> file_;
  bool finished_ = false;
  int error_ = 0;
};

}  // namespace content

#endif  // CONTENT_BROWSER_DOWNLOAD_DOWNLOAD_RESOURCE_HANDLER_H_
