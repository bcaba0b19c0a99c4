#include "src/browser/capture_page_helper.h"

#include "base/base64.h"
#include "base/bind.h"
#include "base/logging.h"
#include "base/values.h"
#include "content/public/browser/render_view_host.h"
#include "content/public/browser/render_widget_host_view.h"
#include "content/public/browser/web_contents.h"
#include "ipc/ipc_message_macros.h"
#include "src/common/qv_messages.h"
#include "src/qv_shell.h"
#include "ui/gfx/codec/jpeg_codec.h"
#include "ui/gfx/codec/png_codec.h"
#include "ui/gfx/geometry/rect.h"
#include "ui/gfx/skia/sk_bitmap.h"

namespace qv {

constexpr int CapturePageHelper::kJpegQuality;
constexpr char CapturePageHelper::kEventName[];

// static
scoped_refptr<CapturePageHelper> CapturePageHelper::Create(
    const base::WeakPtr<content::Shell>& shell) {
  return scoped_refptr<CapturePageHelper>(new CapturePageHelper(shell));
}

CapturePageHelper::CapturePageHelper(const base::WeakPtr<content::Shell>& shell)
    : content::WebContentsObserver(shell ? shell->web_contents() : nullptr),
      shell_(shell) {}

CapturePageHelper::~CapturePageHelper() = default;

// static
CapturePageHelper::ImageFormat CapturePageHelper::FormatFromString(
    const std::string& format) {
  return format == "png" ? FORMAT_PNG : FORMAT_JPEG;
}

// static
bool CapturePageHelper::EncodeBitmap(const SkBitmap& bitmap,
                                     ImageFormat format,
                                     std::string* base64) {
  base64->clear();
  std::vector<unsigned char> encoded;
  const bool ok = format == FORMAT_PNG
                      ? gfx::PNGCodec::EncodeBGRASkBitmap(
                            bitmap, bitmap.isOpaque(), &encoded)
                      : gfx::JPEGCodec::Encode(bitmap, kJpegQuality, &encoded);
  if (!ok || encoded.empty())
    return false;
  base::Base64Encode(
      std::string_view(reinterpret_cast<const char*>(encoded.data()),
                       encoded.size()),
      base64);
  return true;
}

void CapturePageHelper::StartCapturePage(const std::string& format) {
  const ImageFormat image_format = FormatFromString(format);
  content::Shell* shell = shell_.get();
  content::WebContents* contents = shell ? shell->web_contents() : nullptr;
  content::RenderViewHost* render_view_host =
      contents ? contents->GetRenderViewHost() : nullptr;
  content::RenderWidgetHostView* view =
      render_view_host ? render_view_host->GetView() : nullptr;
  if (!view) {
    VLOG(1) << "Get RenderViewWidgetHostView Failed.";
    SendFailure();
    return;
  }
  // The whole view at its own size. The callback holds a reference, so a
  // copy still pending when the window goes finds this helper alive.
  render_view_host->CopyFromBackingStore(
      gfx::Rect(), view->GetViewBounds().size(),
      base::Bind(&CapturePageHelper::CopyFromBackingStoreComplete,
                 scoped_refptr<CapturePageHelper>(this), image_format));
}

void CapturePageHelper::CopyFromBackingStoreComplete(ImageFormat format,
                                                     bool succeeded,
                                                     const SkBitmap& bitmap) {
  if (succeeded) {
    SendResult(bitmap, format);
    return;
  }
  // No copy in the browser: the renderer paints the view instead.
  content::Shell* shell = shell_.get();
  content::WebContents* contents = shell ? shell->web_contents() : nullptr;
  content::RenderViewHost* render_view_host =
      contents ? contents->GetRenderViewHost() : nullptr;
  if (!render_view_host ||
      !render_view_host->Send(
          new QvViewMsg_CaptureSnapshot(render_view_host->GetRoutingID()))) {
    SendFailure();
    return;
  }
  pending_snapshots_.push_back(format);
}

bool CapturePageHelper::OnMessageReceived(const IPC::Message& message) {
  bool handled = true;
  IPC_BEGIN_MESSAGE_MAP(CapturePageHelper, message)
  IPC_MESSAGE_HANDLER(QvViewHostMsg_Snapshot, OnSnapshot)
  IPC_MESSAGE_UNHANDLED(handled = false)
  IPC_END_MESSAGE_MAP()
  return handled;
}

void CapturePageHelper::OnSnapshot(const SkBitmap& bitmap) {
  if (pending_snapshots_.empty()) {
    // Nobody asked for it (the page's renderer sends it on its own).
    VLOG(1) << "Ignored a page snapshot that no capture asked for.";
    return;
  }
  const ImageFormat format = pending_snapshots_.front();
  pending_snapshots_.pop_front();
  SendResult(bitmap, format);
}

void CapturePageHelper::RenderViewDeleted(
    content::RenderViewHost* render_view_host) {
  // The view that was asked to paint is gone, with its page; no answer
  // will come, and the next page starts afresh.
  pending_snapshots_.clear();
}

void CapturePageHelper::RenderProcessGone(base::TerminationStatus status) {
  pending_snapshots_.clear();
}

void CapturePageHelper::SendResult(const SkBitmap& bitmap, ImageFormat format) {
  std::string base64;
  if (!EncodeBitmap(bitmap, format, &base64)) {
    VLOG(1) << "Encoding failed.";
    SendFailure();
    return;
  }
  if (content::Shell* shell = shell_.get())
    shell->SendEvent(kEventName, base64);
}

void CapturePageHelper::SendFailure() {
  content::Shell* shell = shell_.get();
  if (!shell)
    return;
  base::ListValue args;
  args.AppendString(std::string());
  shell->SendEvent(kEventName, args);
}

}  // namespace qv
