// Copyright (c) The qv authors.
// The render-view observer's page snapshot: the view's size, opaque
// pixels of the page's plain rendering, and an empty bitmap when there is
// nothing to paint.

#include "blink/public/web/web_view.h"
#include "content/common/view_messages.h"
#include "gtest/gtest.h"
#include "src/renderer/qv_render_view_observer.h"
#include "tests/unit/qv_renderer/renderer_test_harness.h"
#include "ui/gfx/skia/sk_bitmap.h"
#include "url/gurl.h"

namespace content {
namespace {

using qv::QvRenderViewObserver;
using testing_support::RendererNodeTest;

using PageSnapshotTest = RendererNodeTest;

TEST_F(PageSnapshotTest, PaintsTheViewAtItsSize) {
  RenderViewImpl* view =
      Navigate(GURL("data:text/html,<h1>Snapshot</h1><p>text</p>"));
  view->OnMessageReceived(
      ViewMsg_Resize(view->GetRoutingID(), gfx::Size(120, 80)));
  SkBitmap bitmap = QvRenderViewObserver::PaintSnapshot(view->GetWebView());
  ASSERT_EQ(120, bitmap.width());
  ASSERT_EQ(80, bitmap.height());
  EXPECT_TRUE(bitmap.isOpaque());
  int dark = 0;
  for (int y = 0; y < bitmap.height(); ++y) {
    for (int x = 0; x < bitmap.width(); ++x) {
      const SkColor color = bitmap.getColor(x, y);
      EXPECT_EQ(0xFF, SkColorGetA(color)) << x << "," << y;
      dark += y < 40 && SkColorGetR(color) < 128;
    }
  }
  EXPECT_GT(dark, 20);
  EXPECT_EQ(SK_ColorWHITE, bitmap.getColor(119, 79));
}

TEST_F(PageSnapshotTest, NothingToPaintGivesAnEmptyBitmap) {
  EXPECT_TRUE(QvRenderViewObserver::PaintSnapshot(nullptr).drawsNothing());
  // A sized view without a main frame.
  blink::WebView* bare = blink::WebView::create(nullptr);
  bare->resize(blink::WebSize(40, 40));
  EXPECT_TRUE(QvRenderViewObserver::PaintSnapshot(bare).drawsNothing());
  bare->close();
  RenderViewImpl* view = Navigate(GURL("data:text/html,<p>x</p>"));
  view->OnMessageReceived(
      ViewMsg_Resize(view->GetRoutingID(), gfx::Size(0, 50)));
  EXPECT_TRUE(
      QvRenderViewObserver::PaintSnapshot(view->GetWebView()).drawsNothing());
}

}  // namespace
}  // namespace content
