// Copyright (c) The qv authors.
// WebLocalFrameImpl's printing: the document in pages (core/page).

#include "base/bind.h"
#include "base/location.h"
#include "blink/core/layout/styled_layout.h"
#include "blink/core/page/print_context.h"
#include "blink/public/platform/platform.h"
#include "blink/web/web_local_frame_impl.h"
#include "blink/web/web_view_impl.h"

namespace blink {

int WebLocalFrameImpl::printBegin(const WebPrintParams& params) {
#if defined(QV_HAVE_LITEHTML)
  // Counting the pages and printing them come one after the other in one
  // task, where no script runs: the same document in the same pages is not
  // laid out twice.
  if (last_print_context_ && last_print_context_->Matches(params) &&
      last_print_document_ == document_) {
    print_context_ = std::move(last_print_context_);
    return print_context_->page_count();
  }
  last_print_context_.reset();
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
  if (!print_context_)
    return;
  last_print_context_ = std::move(print_context_);
  last_print_document_ = document_;
  Platform* platform = Platform::current();
  scoped_refptr<base::SingleThreadTaskRunner> runner =
      platform ? platform->mainThreadTaskRunner() : nullptr;
  if (!runner) {
    last_print_context_.reset();
    return;
  }
  runner->PostTask(FROM_HERE,
                   base::Bind(&WebLocalFrameImpl::DropPrintLayout, id_));
}

// static
void WebLocalFrameImpl::DropPrintLayout(int frame_id) {
  if (WebLocalFrameImpl* frame = FromId(frame_id)) {
    frame->last_print_context_.reset();
    frame->last_print_document_ = nullptr;
  }
}

bool WebLocalFrameImpl::pageSizeAndMarginsInPixels(int page,
                                                   WebPageSizeAndMargins* box) {
#if defined(QV_HAVE_LITEHTML)
  // While printing, the print layout knows the rules; else one layout.
  if (print_context_)
    return PrintContext::ApplyPageRule(print_context_->page_rule(), box);
  return PrintContext::ApplyPageRule(StyledLayout::PageRuleOf(this), box);
#else
  return false;
#endif
}

void WebLocalFrameImpl::addMessageToConsole(const WebConsoleMessage& message) {
  AddConsoleMessage(message.level, message.text.utf8(), std::string(), 0);
}

}  // namespace blink
