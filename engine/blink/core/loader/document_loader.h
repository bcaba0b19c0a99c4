// Copyright (c) The qv authors.
// DocumentLoader: fetches one frame's document through the asynchronous
// loader API while the main thread keeps running, keeps the body until it
// is whole (the parser takes it in one piece), and tells its client how far
// the fetch has come. Deleting it, or Stop(), cancels the fetch; the client
// then hears nothing more.

#ifndef BLINK_CORE_LOADER_DOCUMENT_LOADER_H_
#define BLINK_CORE_LOADER_DOCUMENT_LOADER_H_

#include <stddef.h>
#include <stdint.h>

#include <memory>
#include <string>

#include "blink/public/platform/web_url_loader.h"
#include "blink/public/platform/web_url_loader_client.h"
#include "blink/public/platform/web_url_request.h"
#include "blink/public/platform/web_url_response.h"

namespace blink {

class DocumentLoader : public WebURLLoaderClient {
 public:
  class Client {
   public:
    // The fetch moved on: |progress| rises in [kStartProgress,
    // kFetchedProgress]. The loader must outlive this call.
    virtual void DocumentLoadProgressed(DocumentLoader* loader,
                                        double progress) = 0;
    // The whole body is in (response() and TakeBody()). The client may
    // delete the loader here.
    virtual void DocumentLoadFinished(DocumentLoader* loader) = 0;
    // The fetch failed (or the browser aborted it). The client may delete
    // the loader here.
    virtual void DocumentLoadFailed(DocumentLoader* loader,
                                    const WebURLError& error) = 0;
    // The response's head is in: true stops the load before any of the
    // body is taken (a frame the response refuses to be shown in).
    virtual bool ShouldInterruptLoad(DocumentLoader* loader,
                                     const WebURLResponse& response) {
      return false;
    }

   protected:
    virtual ~Client() = default;
  };

  // A document is parsed whole, so its body is held whole: past this the
  // load fails with kErrInsufficientResources.
  static constexpr size_t kMaxDocumentBytes = 64 * 1024 * 1024;
  // The network error code (ERR_INSUFFICIENT_RESOURCES).
  static constexpr int kErrInsufficientResources = -12;
  // The network error code of a stopped load (ERR_ABORTED).
  static constexpr int kErrAborted = -3;
  // Refusals (ERR_ACCESS_DENIED, ERR_UNKNOWN_URL_SCHEME): the URL was not
  // the page's to load, or belongs to another program; nothing replaces
  // the page.
  static constexpr int kErrAccessDenied = -10;
  static constexpr int kErrUnknownURLScheme = -302;
  // A response that refused the frame it was for (ERR_BLOCKED_BY_RESPONSE):
  // the frame shows an empty document.
  static constexpr int kErrBlockedByResponse = -27;

  // The progress a load reports when it starts, and the most the fetch
  // alone reports; committing, parsing and the load event make the rest.
  static constexpr double kStartProgress = 0.1;
  static constexpr double kFetchedProgress = 0.9;

  // The fetch's progress for |received| bytes of |expected| (-1: unknown).
  // An unknown length still rises with every byte, ever more slowly.
  static double FetchProgress(int64_t received, int64_t expected);

  DocumentLoader(Client* client,
                 std::unique_ptr<WebURLLoader> loader,
                 const WebURLRequest& request);
  ~DocumentLoader() override;
  DocumentLoader(const DocumentLoader&) = delete;
  DocumentLoader& operator=(const DocumentLoader&) = delete;

  void Start();
  // Cancels the fetch; nothing more is reported.
  void Stop();

  const WebURLRequest& request() const { return request_; }
  // The URL the load is at (after redirects).
  const WebURL& url() const { return url_; }
  const WebURLResponse& response() const { return response_; }
  std::string TakeBody() { return std::move(body_); }
  int64_t received_bytes() const { return received_bytes_; }

  // WebURLLoaderClient:
  void willFollowRedirect(WebURLLoader* loader,
                          const WebURL& new_url,
                          int status_code) override;
  void didReceiveResponse(WebURLLoader* loader,
                          const WebURLResponse& response) override;
  void didReceiveData(WebURLLoader* loader,
                      const char* data,
                      int length,
                      int encoded_data_length) override;
  void didFinishLoading(WebURLLoader* loader,
                        int64_t total_encoded_data_length) override;
  void didFail(WebURLLoader* loader, const WebURLError& error) override;

 private:
  void Fail(const WebURLError& error);

  Client* client_;
  std::unique_ptr<WebURLLoader> loader_;
  WebURLRequest request_;
  WebURL url_;
  WebURLResponse response_;
  std::string body_;
  int64_t received_bytes_ = 0;
  double reported_progress_ = 0;
  bool done_ = false;
};

}  // namespace blink

#endif  // BLINK_CORE_LOADER_DOCUMENT_LOADER_H_
