// Copyright (c) The qv authors.
// WebLocalFrameImpl's printing: the document in pages (core/page).

#include "blink/core/page/print_context.h"
#include "blink/core/layout/styled_layout.h"
#include "blink/web/web_local_frame_impl.h"
#include "blink/web/web_view_impl.h"

namespace blink {

int WebLocalFrameImpl::printBegin(const WebPrintParams& params) {
#if defined(QV_HAVE_LITEHTML)
  print_context_ = std::make_unique<PrintContext>();
  return print_context_->Begin(
      this, params, view_ ? view_->user_style_sheet() : std::string());
#else
  return 0;
#endif
}

bool WebLocalFrameImpl::printPage(int page, cairo_t* canvas) {
  return print_context_ && canvas && print_context_->PrintPage(page, canvas);
}

float WebLocalFrameImpl::getPrintPageShrink(int page) {
  return print_context_ ? print_context_->shrink() : 1.0f;
}

void WebLocalFrameImpl::printEnd() {
  print_context_.reset();
}

bool WebLocalFrameImpl::pageSizeAndMarginsInPixels(int page,
                                                   WebPageSizeAndMargins* box) {
#if defined(QV_HAVE_LITEHTML)
  // While printing, the print layout knows the rules; else one layout.
  if (print_context_)
    return PrintContext::ApplyPageRule(print_context_->page_rule(), box);
  StyledLayout layout;
  layout.BuildForPrint(this, static_cast<int>(box->width),
                       static_cast<int>(box->height));
  return PrintContext::ApplyPageRule(layout.page_rule(), box);
#else
  return false;
#endif
}

void WebLocalFrameImpl::addMessageToConsole(const WebConsoleMessage& message) {
  AddConsoleMessage(message.level, message.text.utf8(), std::string(), 0);
}

}  // namespace blink
