// Takes a picture of a shell window's page for the Window API's
// capturePage: from the browser's copy of the page's pixels, or, when there
// is none, from the page's renderer, which paints the view and answers
// QvViewHostMsg_Snapshot. The picture goes to the page's Window object,
// JPEG or PNG in Base64, as the event "__qv_capturepagedone".
//
// Every capture ends in exactly one event, in the order the captures were
// asked for; a capture that fails sends an empty text, which the page side
// drops without calling back. That keeps each page callback paired with its
// own picture when captures overlap or one fails.

#ifndef QV_SRC_BROWSER_CAPTURE_PAGE_HELPER_H_
#define QV_SRC_BROWSER_CAPTURE_PAGE_HELPER_H_

#include <deque>
#include <string>
#include <vector>

#include "base/memory/ref_counted.h"
#include "base/memory/weak_ptr.h"
#include "content/public/browser/web_contents_observer.h"

class SkBitmap;

namespace content {
class Shell;
}

namespace qv {

class CapturePageHelper : public base::RefCounted<CapturePageHelper>,
                          public content::WebContentsObserver {
 public:
  enum ImageFormat {
    FORMAT_JPEG = 0,
    FORMAT_PNG = 1,
  };

  static constexpr int kJpegQuality = 90;
  static constexpr char kEventName[] = "__qv_capturepagedone";

  // A helper observing |shell|'s contents.
  static scoped_refptr<CapturePageHelper> Create(
      const base::WeakPtr<content::Shell>& shell);

  CapturePageHelper(const CapturePageHelper&) = delete;
  CapturePageHelper& operator=(const CapturePageHelper&) = delete;

  // "jpeg" and "png" (exactly) name their formats; anything else is JPEG.
  static ImageFormat FormatFromString(const std::string& format);

  // JPEG at kJpegQuality, or PNG without transparency, then Base64. False
  // (and |base64| empty) for a bitmap that draws nothing or fails to encode.
  static bool EncodeBitmap(const SkBitmap& bitmap,
                           ImageFormat format,
                           std::string* base64);

  void StartCapturePage(const std::string& format);

  // content::WebContentsObserver:
  bool OnMessageReceived(const IPC::Message& message) override;
  void RenderViewDeleted(content::RenderViewHost* render_view_host) override;
  void RenderProcessGone(base::TerminationStatus status) override;

  // Captures sent to the renderer and not yet answered.
  size_t pending_snapshots() const { return pending_snapshots_.size(); }

 private:
  friend class base::RefCounted<CapturePageHelper>;

  explicit CapturePageHelper(const base::WeakPtr<content::Shell>& shell);
  ~CapturePageHelper() override;

  void CopyFromBackingStoreComplete(ImageFormat format,
                                    bool succeeded,
                                    const SkBitmap& bitmap);
  void OnSnapshot(const SkBitmap& bitmap);
  // Encodes and sends the event; an empty one when encoding fails.
  void SendResult(const SkBitmap& bitmap, ImageFormat format);
  void SendFailure();

  base::WeakPtr<content::Shell> shell_;
  // The format of each capture the renderer was asked to paint, oldest
  // first; the renderer answers in order.
  std::deque<ImageFormat> pending_snapshots_;
};

}  // namespace qv

#endif  // QV_SRC_BROWSER_CAPTURE_PAGE_HELPER_H_
