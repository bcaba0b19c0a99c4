// Copyright (c) The qv authors.

#include "blink/core/loader/document_loader.h"

#include <algorithm>

namespace blink {

namespace {

// With no length announced, this many bytes make half of the fetch's share.
constexpr double kUnknownLengthHalfWay = 256 * 1024;
// Smaller steps are not reported (an endless body would report every
// chunk).
constexpr double kMinProgressStep = 0.005;

}  // namespace

// static
double DocumentLoader::FetchProgress(int64_t received, int64_t expected) {
  // With 250 bytes of an expected 1000 the fraction is 0.25 and the result 0.1 + 0.8 * 0.25 = 0.3.
  // With no length announced, 256 KiB give 0.5 and the result 0.5, and the fraction nears 1
  // without a jump. The cap at 1.0 covers a body that runs past its announced length.
  double fraction;
  if (received <= 0)
    fraction = 0;
  else if (expected > 0)
    fraction = std::min(1.0, static_cast<double>(received) / expected);
  else
    fraction = received / (received + kUnknownLengthHalfWay);
  return kStartProgress + (kFetchedProgress - kStartProgress) * fraction;
}

DocumentLoader::DocumentLoader(Client* client,
                               std::unique_ptr<WebURLLoader> loader,
                               const WebURLRequest& request)
    : client_(client),
      loader_(std::move(loader)),
      request_(request),
      url_(request.url()) {}

DocumentLoader::~DocumentLoader() {
  Stop();
}

void DocumentLoader::Start() {
  // Recorded but not sent to the client, whose first report comes once the fetch is a whole step
  // past this value.
  reported_progress_ = kStartProgress;
  loader_->loadAsynchronously(request_, this);
}

void DocumentLoader::Stop() {
  // Set before cancel(), so that data, finish or failure callbacks that still arrive are dropped
  // instead of reaching the client.
  done_ = true;
  if (loader_)
    loader_->cancel();
}

void DocumentLoader::willFollowRedirect(WebURLLoader* loader,
                                        const WebURL& new_url,
                                        int status_code) {
  // request_ keeps the URL first asked for; only url_ follows the redirects.
  url_ = new_url;
}

void DocumentLoader::didReceiveResponse(WebURLLoader* loader,
                                        const WebURLResponse& response) {
  response_ = response;
  // From here on url_ and response_.url() agree. This must come before the client is asked, since
  // it may judge the response by its URL.
  if (response_.url().is_valid())
    url_ = response_.url();
  else
    response_.setURL(url_);
  if (client_->ShouldInterruptLoad(this, response_)) {
    WebURLError error;
    error.reason = kErrBlockedByResponse;
    error.domain = "net";
    error.localizedDescription = "The page refused to be shown in a frame.";
    // Not empty, so Fail() keeps it and does not put url_ in its place.
    error.unreachableURL = GURL("about:blank");
    // Cancelled before Fail(), because the client may delete this object, and loader_ with it,
    // inside that call.
    loader_->cancel();
    Fail(error);
    return;
  }
  const int64_t expected = response_.expectedContentLength();
  // Only a hint that saves regrowth: an unknown length (-1), zero or one over the limit reserves
  // nothing, and didReceiveData() enforces the limit on the bytes that really come.
  if (expected > 0 && static_cast<uint64_t>(expected) <= kMaxDocumentBytes)
    body_.reserve(static_cast<size_t>(expected));
}

void DocumentLoader::didReceiveData(WebURLLoader* loader,
                                    const char* data,
                                    int length,
                                    int encoded_data_length) {
  if (done_ || length <= 0)
    return;
  // Checked before appending, so body_ never grows past the limit; a body of exactly
  // kMaxDocumentBytes still passes.
  if (body_.size() + static_cast<size_t>(length) > kMaxDocumentBytes) {
    WebURLError error;
    error.reason = kErrInsufficientResources;
    error.domain = "net";
    error.localizedDescription = "The document is too large to show.";
    error.unreachableURL = url_;
    loader_->cancel();
    Fail(error);
    return;
  }
  body_.append(data, static_cast<size_t>(length));
  // Progress counts the encoded bytes, while the size limit above counts the bytes of body_. A
  // negative count adds nothing.
  received_bytes_ += std::max(encoded_data_length, 0);
  double progress =
      FetchProgress(received_bytes_, response_.expectedContentLength());
  // For a known length a step is 0.005 / 0.8 = 0.625% of it: 6250 bytes of a 1,000,000 byte
  // document.
  if (progress - reported_progress_ >= kMinProgressStep) {
    reported_progress_ = progress;
    client_->DocumentLoadProgressed(this, progress);
  }
}

void DocumentLoader::didFinishLoading(WebURLLoader* loader,
                                      int64_t total_encoded_data_length) {
  if (done_)
    return;
  done_ = true;
  // A body of unknown length does not reach the full fraction by itself, and a last small step may
  // have gone unreported, so the rest is made up here.
  if (reported_progress_ < kFetchedProgress) {
    reported_progress_ = kFetchedProgress;
    client_->DocumentLoadProgressed(this, kFetchedProgress);
  }
  // Last: the client may delete this loader.
  client_->DocumentLoadFinished(this);
}

void DocumentLoader::didFail(WebURLLoader* loader, const WebURLError& error) {
  if (done_)
    return;
  Fail(error);
}

void DocumentLoader::Fail(const WebURLError& error) {
  done_ = true;
  // A copy on the stack, so that the URL can be filled in and the reference stays good while the
  // client deletes this loader.
  WebURLError failure = error;
  if (failure.unreachableURL.is_empty())
    failure.unreachableURL = url_;
  // Last: the client may delete this loader.
  client_->DocumentLoadFailed(this, failure);
}

}  // namespace blink
