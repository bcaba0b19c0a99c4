// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#include "ui/gfx/codec/png_codec.h"

#include <png.h>

#include <cstring>
#include <new>

#include "ui/gfx/geometry/size.h"
#include "ui/gfx/skia/sk_bitmap.h"

namespace gfx {

namespace {

// libpng reports errors by longjmp. Everything that must survive the jump
// lives in these contexts, owned by the caller's frame, and the functions
// that call setjmp hold no objects with destructors.

void ErrorCallback(png_structp png, png_const_charp) {
  // libpng requires its error handler not to return. The jump lands in the setjmp of the running
  // RunDecode or RunEncode, which then returns false.
  png_longjmp(png, 1);
}

// Warnings do not stop the work. Passing this handler also replaces libpng's default one, which
// prints to stderr.
void WarningCallback(png_structp, png_const_charp) {}

// State of one decode. |input| and |output| are borrowed. The destructor frees the libpng structs
// on success and failure alike, so no error path needs its own cleanup.
struct DecodeContext {
  const unsigned char* input = nullptr;
  size_t input_size = 0;
  size_t position = 0;
  // Decode to R G B (3 channels) or R G B A (4 channels).
  int channels = 4;
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::vector<unsigned char>* output = nullptr;
  // One pointer per image row into |output|, so |output| must not be resized while libpng is still
  // writing rows.
  std::vector<png_bytep> rows;
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  // Stop after the header (ReadSize).
  bool header_only = false;

  ~DecodeContext() {
    if (png)
      png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  }
};

void ReadCallback(png_structp png, png_bytep out, png_size_t length) {
  auto* context = static_cast<DecodeContext*>(png_get_io_ptr(png));
  // |position| never exceeds |input_size|, so the subtraction cannot wrap, whereas position +
  // length could. With 100 bytes of input and position 96, a request for 8 fails because only 4
  // remain.
  if (length > context->input_size - context->position)
    png_error(png, "truncated PNG data");
  std::memcpy(out, context->input + context->position, length);
  context->position += length;
}

bool RunDecode(DecodeContext* context) {
  png_structp png = context->png;
  png_infop info = context->info;
  // Must come before the libpng calls below, since an error in one of them jumps back here.
  if (setjmp(png_jmpbuf(png)))
    return false;

  png_set_read_fn(png, context, ReadCallback);
  png_set_user_limits(png, PNGCodec::kMaxDimension, PNGCodec::kMaxDimension);
  // Reads up to the start of the pixel data, so even a header-only call fails when the input ends
  // before that point.
  png_read_info(png, info);

  png_uint_32 width = 0, height = 0;
  int bit_depth = 0, color_type = 0, interlace = 0;
  png_get_IHDR(png, info, &width, &height, &bit_depth, &color_type, &interlace,
               nullptr, nullptr);
  if (width == 0 || height == 0 || width > PNGCodec::kMaxDimension ||
      height > PNGCodec::kMaxDimension) {
    return false;
  }
  // Leaves before |output| is touched, because ReadHeaderSize leaves it null.
  if (context->header_only) {
    context->width = width;
    context->height = height;
    return true;
  }

  // Normalise every PNG flavour to 8-bit RGB or RGBA. libpng allows only
  // one png_read_update_info(), so all transforms are set up front.
  const bool has_tRNS = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  // A tRNS chunk counts as alpha because png_set_tRNS_to_alpha turns it into a real channel. A
  // palette image with tRNS thus expands to R G B A, and has its alpha stripped again when 3
  // channels are wanted.
  const bool has_alpha = (color_type & PNG_COLOR_MASK_ALPHA) || has_tRNS;
  if (color_type == PNG_COLOR_TYPE_PALETTE)
    png_set_palette_to_rgb(png);
  // Scales the samples as well as widening them: a 1-bit sample of 1 becomes 255.
  if (color_type == PNG_COLOR_TYPE_GRAY && bit_depth < 8)
    png_set_expand_gray_1_2_4_to_8(png);
  if (has_tRNS)
    png_set_tRNS_to_alpha(png);
  if (bit_depth == 16)
    png_set_strip_16(png);
  if (color_type == PNG_COLOR_TYPE_GRAY ||
      color_type == PNG_COLOR_TYPE_GRAY_ALPHA) {
    png_set_gray_to_rgb(png);
  }
  // Adds an opaque alpha byte after each R G B triple, so that the callers wanting 4 channels get
  // them from files without transparency too.
  if (context->channels == 4 && !has_alpha)
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  if (context->channels == 3 && has_alpha)
    png_set_strip_alpha(png);
  png_set_interlace_handling(png);
  // Applies the transforms to |info|. Only after this does png_get_rowbytes report the converted
  // row size.
  png_read_update_info(png, info);

  const size_t row_bytes = static_cast<size_t>(width) * context->channels;
  // libpng writes this many bytes through each row pointer, so any difference from the size used
  // for the buffer must stop the decode here.
  if (png_get_rowbytes(png, info) != row_bytes)
    return false;

  try {
    // The dimension limit bounds the product: 16384 * 16384 * 4 is 1073741824, which still fits a
    // 32-bit size_t.
    context->output->assign(row_bytes * height, 0);
    context->rows.resize(height);
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (png_uint_32 y = 0; y < height; ++y)
    context->rows[y] = context->output->data() + y * row_bytes;

  // Handles interlaced files as well, whose passes return to the same rows. That is why the whole
  // image needs row pointers up front.
  png_read_image(png, context->rows.data());
  // Reads on through the end chunk, so a file cut off after its last pixel row is still refused.
  png_read_end(png, nullptr);
  context->width = width;
  context->height = height;
  return true;
}

// Checks the signature, then decodes what |context| asks for (its input,
// channels, output and header_only set by the caller).
bool DecodeWith(DecodeContext* context, int* width, int* height) {
  // The length test comes first because png_sig_cmp reads 8 bytes. The check leaves |position| at
  // 0, so libpng reads the signature again itself.
  if (!context->input || context->input_size < 8 ||
      png_sig_cmp(context->input, 0, 8) != 0) {
    return false;
  }
  context->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr,
                                        ErrorCallback, WarningCallback);
  if (!context->png)
    return false;
  // Stored in the context before anything else can fail, so that the destructor releases it
  // together with |png|.
  context->info = png_create_info_struct(context->png);
  if (!context->info || !RunDecode(context))
    return false;
  *width = static_cast<int>(context->width);
  *height = static_cast<int>(context->height);
  return true;
}

// |width| and |height| are written only on success, but |output| may already hold a partly decoded
// image when this returns false.
bool DecodeToRGBOrRGBA(const unsigned char* input,
                       size_t input_size,
                       int channels,
                       std::vector<unsigned char>* output,
                       int* width,
                       int* height) {
  DecodeContext context;
  context.input = input;
  context.input_size = input_size;
  context.channels = channels;
  context.output = output;
  return DecodeWith(&context, width, height);
}

bool ReadHeaderSize(const unsigned char* input,
                    size_t input_size,
                    int* width,
                    int* height) {
  DecodeContext context;
  context.input = input;
  context.input_size = input_size;
  context.header_only = true;
  return DecodeWith(&context, width, height);
}

// Takes one unpremultiplied R G B A pixel as RunDecode produces it. The alpha goes first in the
// argument list.
uint32_t PremultipliedPixel(const unsigned char* rgba) {
  return SkPreMultiplyARGB(rgba[3], rgba[0], rgba[1], rgba[2]);
}

// State of one encode. |output|, |pixels| and the strings that |texts| points to are borrowed and
// must outlive it. The destructor frees the libpng structs on every path.
struct EncodeContext {
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::vector<unsigned char>* output = nullptr;
  // Rows already converted to R G B or R G B A.
  const std::vector<unsigned char>* pixels = nullptr;
  int width = 0;
  int height = 0;
  int channels = 4;
  std::vector<png_text> texts;

  ~EncodeContext() {
    if (png)
      png_destroy_write_struct(&png, info ? &info : nullptr);
  }
};

// Appends to |output|, which is why Encode clears it before starting.
void WriteCallback(png_structp png, png_bytep data, png_size_t length) {
  auto* context = static_cast<EncodeContext*>(png_get_io_ptr(png));
  try {
    context->output->insert(context->output->end(), data, data + length);
  } catch (const std::bad_alloc&) {
    png_error(png, "out of memory");
  }
}

// Nothing to flush: WriteCallback puts the bytes straight into the vector.
void FlushCallback(png_structp) {}

bool RunEncode(EncodeContext* context) {
  png_structp png = context->png;
  png_infop info = context->info;
  if (setjmp(png_jmpbuf(png)))
    return false;

  png_set_write_fn(png, context, WriteCallback, FlushCallback);
  png_set_IHDR(
      png, info, context->width, context->height, 8,
      context->channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
      PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
      PNG_FILTER_TYPE_DEFAULT);
  // Must precede png_write_info, which writes the text chunks ahead of the pixels.
  if (!context->texts.empty()) {
    png_set_text(png, info, context->texts.data(),
                 static_cast<int>(context->texts.size()));
  }
  png_write_info(png, info);
  const size_t row_bytes =
      static_cast<size_t>(context->width) * context->channels;
  for (int y = 0; y < context->height; ++y) {
    png_write_row(
        png, const_cast<png_bytep>(context->pixels->data() + y * row_bytes));
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

bool PNGCodec::Encode(const unsigned char* input,
                      ColorFormat format,
                      const Size& size,
                      int row_byte_width,
                      bool discard_transparency,
                      const std::vector<Comment>& comments,
                      std::vector<unsigned char>* output) {
  const int width = size.width();
  const int height = size.height();
  if (!input || !output || width <= 0 || height <= 0 || width > kMaxDimension ||
      height > kMaxDimension) {
    return false;
  }
  const int input_pixel_bytes = format == FORMAT_RGB ? 3 : 4;
  // The limit on |width| keeps the product at 65536 or less. A larger stride is accepted, and the
  // padding after each row is skipped; a negative one fails here.
  if (row_byte_width < width * input_pixel_bytes)
    return false;
  for (const Comment& comment : comments) {
    // tEXt keywords are 1 to 79 Latin-1 characters.
    if (comment.key.empty() || comment.key.size() > 79)
      return false;
  }

  // Dropping transparency leaves out the alpha byte and does not blend the colour with any
  // background.
  const int channels = (format == FORMAT_RGB || discard_transparency) ? 3 : 4;
  std::vector<unsigned char> pixels;
  try {
    pixels.resize(static_cast<size_t>(width) * height * channels);
  } catch (const std::bad_alloc&) {
    return false;
  }
  unsigned char* out = pixels.data();
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = input + static_cast<size_t>(y) * row_byte_width;
    for (int x = 0; x < width; ++x) {
      unsigned char r, g, b, a = 0xff;
      const unsigned char* p = row + x * input_pixel_bytes;
      switch (format) {
        case FORMAT_RGB:
          r = p[0], g = p[1], b = p[2];
          break;
        case FORMAT_RGBA:
          r = p[0], g = p[1], b = p[2], a = p[3];
          break;
        case FORMAT_BGRA:
          b = p[0], g = p[1], r = p[2], a = p[3];
          break;
        case FORMAT_SkBitmap:
        // Shares the default label so that r, g and b are set whatever value |format| holds.
        default: {
          uint32_t pixel;
          // |p| is a plain byte pointer with no promised alignment, so the 32-bit pixel is copied
          // out instead of read through a cast.
          std::memcpy(&pixel, p, 4);
          // PNG stores unpremultiplied colour. A premultiplied red of 64 with alpha 128 comes back
          // as about 127.
          SkColor color = SkUnPreMultiplyColor(pixel);
          r = SkColorGetR(color), g = SkColorGetG(color);
          b = SkColorGetB(color), a = SkColorGetA(color);
          break;
        }
      }
      *out++ = r;
      *out++ = g;
      *out++ = b;
      if (channels == 4)
        *out++ = a;
    }
  }

  EncodeContext context;
  context.output = output;
  context.pixels = &pixels;
  context.width = width;
  context.height = height;
  context.channels = channels;
  for (const Comment& comment : comments) {
    png_text text;
    std::memset(&text, 0, sizeof(text));
    text.compression = PNG_TEXT_COMPRESSION_NONE;
    // Points into |comments|, which the caller keeps alive for the whole call. The casts only
    // satisfy the field types of png_text.
    text.key = const_cast<char*>(comment.key.c_str());
    text.text = const_cast<char*>(comment.text.c_str());
    text.text_length = comment.text.size();
    context.texts.push_back(text);
  }
  context.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr,
                                        ErrorCallback, WarningCallback);
  if (!context.png)
    return false;
  context.info = png_create_info_struct(context.png);
  if (!context.info)
    return false;
  // |input| has been fully copied into |pixels| by now. Failures before this point leave the
  // caller's |output| as it was, while later ones leave it empty.
  output->clear();
  if (!RunEncode(&context)) {
    output->clear();
    return false;
  }
  return true;
}

bool PNGCodec::EncodeBGRASkBitmap(const SkBitmap& input,
                                  bool discard_transparency,
                                  std::vector<unsigned char>* output) {
  if (input.drawsNothing())
    return false;
  // The pixels are read in the bitmap's own premultiplied layout, not as FORMAT_BGRA, and Encode
  // unpremultiplies them. The bitmap's stride is passed because its rows may be padded.
  return Encode(static_cast<const unsigned char*>(input.getPixels()),
                FORMAT_SkBitmap, Size(input.width(), input.height()),
                static_cast<int>(input.rowBytes()), discard_transparency,
                std::vector<Comment>(), output);
}

// static
bool PNGCodec::ReadSize(const unsigned char* input,
                        size_t input_size,
                        int* width,
                        int* height) {
  // Both |width| and |height| must be non-null. They are left unwritten on failure.
  return ReadHeaderSize(input, input_size, width, height);
}

bool PNGCodec::Decode(const unsigned char* input,
                      size_t input_size,
                      ColorFormat format,
                      std::vector<unsigned char>* output,
                      int* width,
                      int* height) {
  if (!output || !width || !height)
    return false;
  // Every format but FORMAT_RGB is decoded as R G B A and then converted in place below.
  const int channels = format == FORMAT_RGB ? 3 : 4;
  if (!DecodeToRGBOrRGBA(input, input_size, channels, output, width, height))
    return false;
  if (format == FORMAT_BGRA) {
    for (size_t i = 0; i + 3 < output->size(); i += 4)
      std::swap((*output)[i], (*output)[i + 2]);
  } else if (format == FORMAT_SkBitmap) {
    for (size_t i = 0; i + 3 < output->size(); i += 4) {
      // The four source bytes are combined into |pixel| before they are overwritten, which makes
      // the in-place conversion work.
      uint32_t pixel = PremultipliedPixel(output->data() + i);
      std::memcpy(output->data() + i, &pixel, 4);
    }
  }
  return true;
}

bool PNGCodec::Decode(const unsigned char* input,
                      size_t input_size,
                      SkBitmap* bitmap) {
  if (!bitmap)
    return false;
  bitmap->reset();
  std::vector<unsigned char> rgba;
  int width = 0, height = 0;
  if (!DecodeToRGBOrRGBA(input, input_size, 4, &rgba, &width, &height))
    return false;
  // Filled separately and assigned at the end, so a failed allocation leaves |bitmap| in its reset
  // state.
  SkBitmap decoded;
  if (!decoded.allocN32Pixels(width, height))
    return false;
  bool opaque = true;
  const unsigned char* p = rgba.data();
  for (int y = 0; y < height; ++y) {
    // The address is taken afresh for each row because the bitmap has its own stride, while |p|
    // runs through tightly packed data.
    uint32_t* row = decoded.getAddr32(0, y);
    for (int x = 0; x < width; ++x, p += 4) {
      row[x] = PremultipliedPixel(p);
      opaque = opaque && p[3] == 0xff;
    }
  }
  // Depends on the alpha values found, not on the file's colour type: an RGBA file whose alpha is
  // 255 throughout is marked opaque, and a single 254 prevents it.
  decoded.setIsOpaque(opaque);
  *bitmap = decoded;
  return true;
}

}  // namespace gfx
