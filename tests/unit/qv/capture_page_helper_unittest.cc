// The page capture helper: formats, encoding, and what a capture that
// cannot be taken sends. The renderer's snapshot path runs end to end in
// tests/e2e/test_capture_page.py.

#include "src/browser/capture_page_helper.h"

#include "base/base64.h"
#include "src/common/qv_messages.h"
#include "tests/unit/qv/shell_test_support.h"
#include "ui/gfx/codec/jpeg_codec.h"
#include "ui/gfx/codec/png_codec.h"
#include "ui/gfx/skia/sk_bitmap.h"

namespace content {
namespace test {
namespace {

using qv::CapturePageHelper;

// Logs VLOG(1) lines while it lives.
class VerboseLogs {
 public:
  // The earlier verbosity is kept and put back by the destructor, so the change does not spread to
  // later tests in the same process.
  VerboseLogs() : level_(logging::GetVlogVerbosity()) {
    logging::SetVlogLevel(1);
  }
  ~VerboseLogs() { logging::SetVlogLevel(level_); }

 private:
  int level_;
};

SkBitmap HalfTransparent() {
  SkBitmap bitmap;
  EXPECT_TRUE(bitmap.allocN32Pixels(6, 4));
  // Half-transparent pure blue. In Skia's premultiplied form the blue is stored as 0xFF * 0x80 /
  // 0xFF = 0x80, so a check for 0xFF later shows whether the encoder undid the multiplication.
  bitmap.eraseColor(SkColorSetARGB(0x80, 0, 0, 0xFF));
  return bitmap;
}

// The codecs work on unsigned char vectors, while base64 decoding fills a string, so the bytes are
// copied over here.
std::vector<unsigned char> Decode64(const std::string& text) {
  std::string bytes;
  EXPECT_TRUE(base::Base64Decode(text, &bytes));
  return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

using CapturePageHelperTest = ShellTest;

// The match is exact in case and spacing, and any other name falls back to JPEG, not to an error.
TEST_F(CapturePageHelperTest, OnlyExactNamesChooseTheFormat) {
  const struct {
    const char* name;
    CapturePageHelper::ImageFormat format;
  } cases[] = {{"png", CapturePageHelper::FORMAT_PNG},
               {"jpeg", CapturePageHelper::FORMAT_JPEG},
               {"PNG", CapturePageHelper::FORMAT_JPEG},
               {"gif", CapturePageHelper::FORMAT_JPEG},
               {"", CapturePageHelper::FORMAT_JPEG},
               {"png ", CapturePageHelper::FORMAT_JPEG}};
  for (const auto& c : cases)
    EXPECT_EQ(c.format, CapturePageHelper::FormatFromString(c.name)) << c.name;
}

TEST_F(CapturePageHelperTest, EncodesPngWithoutAlphaAndJpegAtQuality90) {
  // A transparent view's picture keeps its alpha channel.
  std::string transparent;
  ASSERT_TRUE(CapturePageHelper::EncodeBitmap(
      HalfTransparent(), CapturePageHelper::FORMAT_PNG, &transparent));
  std::vector<unsigned char> transparent_bytes = Decode64(transparent);
  std::vector<unsigned char> pixels;
  int w = 0, h = 0;
  ASSERT_TRUE(
      gfx::PNGCodec::Decode(transparent_bytes.data(), transparent_bytes.size(),
                            gfx::PNGCodec::FORMAT_RGBA, &pixels, &w, &h));
  // Six by four pixels of four bytes make 96. In RGBA order, index 3 is the first pixel's alpha
  // and index 2 its blue.
  ASSERT_EQ(6u * 4 * 4, pixels.size());
  EXPECT_EQ(0x80, pixels[3]);
  EXPECT_EQ(0xFF, pixels[2]) << "unpremultiplied";

  // An opaque view's has none.
  SkBitmap opaque = HalfTransparent();
  // Only the flag changes. The pixels still hold alpha 0x80, so the encoder has to go by the
  // bitmap's opaque flag to drop the transparency.
  opaque.setIsOpaque(true);
  std::string png;
  ASSERT_TRUE(CapturePageHelper::EncodeBitmap(
      opaque, CapturePageHelper::FORMAT_PNG, &png));
  // The PNG data begins at position 0, so the result is bare base64 without a data URL prefix. The
  // page has to add one if it needs it.
  EXPECT_EQ(0u, png.find("iVBORw0KGgo"));
  std::vector<unsigned char> bytes = Decode64(png);
  std::vector<unsigned char> rgba;
  int width = 0, height = 0;
  ASSERT_TRUE(gfx::PNGCodec::Decode(bytes.data(), bytes.size(),
                                    gfx::PNGCodec::FORMAT_RGBA, &rgba, &width,
                                    &height));
  EXPECT_EQ(6, width);
  EXPECT_EQ(4, height);
  // Transparency discarded: every pixel opaque, the colour kept.
  for (size_t i = 0; i < rgba.size(); i += 4) {
    EXPECT_EQ(0xFF, rgba[i + 3]);
    EXPECT_EQ(0xFF, rgba[i + 2]);
  }

  std::string jpeg;
  ASSERT_TRUE(CapturePageHelper::EncodeBitmap(
      HalfTransparent(), CapturePageHelper::FORMAT_JPEG, &jpeg));
  EXPECT_EQ(0u, jpeg.find("/9j/"));
  bytes = Decode64(jpeg);
  std::vector<unsigned char> expected;
  // The expected bytes come from the same codec at quality 90, so the comparison is exact and
  // fails on any other quality.
  ASSERT_TRUE(gfx::JPEGCodec::Encode(HalfTransparent(), 90, &expected));
  EXPECT_EQ(expected, bytes);

  // The string starts with old text to show that a failed encoding clears its output and does not
  // leave an earlier picture in it.
  std::string empty = "left over";
  // A default SkBitmap has no pixels, which both formats must report as a failure.
  EXPECT_FALSE(CapturePageHelper::EncodeBitmap(
      SkBitmap(), CapturePageHelper::FORMAT_PNG, &empty));
  EXPECT_TRUE(empty.empty());
  EXPECT_FALSE(CapturePageHelper::EncodeBitmap(
      SkBitmap(), CapturePageHelper::FORMAT_JPEG, &empty));
}

TEST_F(CapturePageHelperTest, AViewNotYetCreatedAnswersEachCaptureEmpty) {
  VerboseLogs verbose;
  LogCapture logs;
  // The object id 7 comes back in the recorded events below, which shows that the answer goes to
  // this shell's page object.
  Shell* shell = NewShell("{}", 7);
  // Never loaded: no renderer, no view.
  shell->window()->CapturePage("png");
  shell->window()->CapturePage("jpeg");
  // Work posted to the message loop finishes here, so the count below covers whatever the two
  // calls set going.
  base::RunLoop().RunUntilIdle();
  EXPECT_TRUE(logs.Contains("Get RenderViewWidgetHostView Failed."));
  // Two calls must give two answers. One answer too few would shift each later picture to the
  // callback of an earlier capture.
  ASSERT_EQ(2u, recorded().size());
  EXPECT_EQ(7, recorded()[0].object_id);
  // One empty answer per capture, which the page drops without calling
  // back, so later captures keep their own callbacks.
  EXPECT_EQ((std::vector<std::string>{"__qv_capturepagedone [\"\"]",
                                      "__qv_capturepagedone [\"\"]"}),
            TakeEvents());
}

TEST_F(CapturePageHelperTest, SnapshotsNobodyAskedForAreIgnored) {
  Shell* shell = NewShell();
  scoped_refptr<CapturePageHelper> helper =
      CapturePageHelper::Create(shell->GetWeakPtr());
  SkBitmap bitmap;
  ASSERT_TRUE(bitmap.allocN32Pixels(2, 2, true));
  bitmap.eraseColor(SK_ColorRED);
  // The helper claims the message because of its type, although no capture was started, and then
  // drops the bitmap without telling the page.
  EXPECT_TRUE(helper->OnMessageReceived(QvViewHostMsg_Snapshot(1, bitmap)));
  EXPECT_TRUE(TakeEvents().empty());
  // Other messages are left to other observers.
  EXPECT_FALSE(helper->OnMessageReceived(QvViewMsg_CaptureSnapshot(1)));
}

TEST_F(CapturePageHelperTest, OutlivesItsShell) {
  Shell* shell = NewShell();
  scoped_refptr<CapturePageHelper> helper =
      CapturePageHelper::Create(shell->GetWeakPtr());
  // The helper holds only a weak pointer to the shell, and the test's own reference keeps the
  // helper alive past this line.
  delete shell;
  base::RunLoop().RunUntilIdle();
  // Events sent while the shell closes are thrown away, so the last check sees only what
  // StartCapturePage does.
  TakeEvents();
  // With the weak pointer now null, the call has to return quietly: no crash and no event.
  helper->StartCapturePage("png");
  EXPECT_TRUE(TakeEvents().empty());
}

}  // namespace
}  // namespace test
}  // namespace content
