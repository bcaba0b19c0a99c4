// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#include "ui/gfx/codec/jpeg_codec.h"

#include <setjmp.h>
#include <stdio.h>
#include <stdlib.h>

#include <jpeglib.h>

#include <cstring>
#include <new>

#include "ui/gfx/skia/sk_bitmap.h"

namespace gfx {

namespace {

// libjpeg reports errors through error_exit, which must not return: it
// jumps back into the function that called setjmp. Those functions keep
// everything that needs cleaning up in contexts owned by their callers.
struct ErrorManager {
  // Must stay the first member: libjpeg keeps a pointer to it, which ErrorExit() casts back to the
  // whole ErrorManager.
  jpeg_error_mgr pub;
  jmp_buf jump;
};

// Makes the pending setjmp() return 1, which takes the failure branch in RunEncode() or
// RunDecode().
void ErrorExit(j_common_ptr cinfo) {
  longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// Discards libjpeg's messages, which would otherwise go to stderr. Warnings do not end the call;
// only errors reach ErrorExit().
void OutputMessage(j_common_ptr) {}

// Lives in the frame of Encode(), not RunEncode(), because longjmp() does not run destructors for
// the frames it leaves. Cleanup happens when Encode() returns.
struct EncodeContext {
  jpeg_compress_struct cinfo;
  ErrorManager error;
  // Stays false until the libjpeg struct has been set up, so the destructor does not destroy an
  // uninitialized one.
  bool created = false;
  unsigned char* buffer = nullptr;
  unsigned long buffer_size = 0;
  // One row converted to R G B.
  std::vector<unsigned char> row;

  ~EncodeContext() {
    if (created)
      jpeg_destroy_compress(&cinfo);
    // jpeg_mem_dest() allocates with malloc(), hence free() and not delete[].
    free(buffer);
  }
};

// Converts one row of width pixels, dropping alpha without blending against a background. Only the
// stated pixels are read, so row padding is ignored.
void ToRGB(const unsigned char* in,
           JPEGCodec::ColorFormat format,
           int width,
           unsigned char* out) {
  for (int x = 0; x < width; ++x, out += 3) {
    switch (format) {
      case JPEGCodec::FORMAT_RGB:
        out[0] = in[0], out[1] = in[1], out[2] = in[2];
        in += 3;
        break;
      case JPEGCodec::FORMAT_RGBA:
        out[0] = in[0], out[1] = in[1], out[2] = in[2];
        in += 4;
        break;
      case JPEGCodec::FORMAT_BGRA:
        out[0] = in[2], out[1] = in[1], out[2] = in[0];
        in += 4;
        break;
      case JPEGCodec::FORMAT_SkBitmap:
      default: {
        // memcpy reads the pixel without requiring the input to be aligned for uint32_t. Skia's
        // colours are premultiplied by alpha, so that is undone before the channels are taken.
        uint32_t pixel;
        std::memcpy(&pixel, in, 4);
        const SkColor color = SkUnPreMultiplyColor(pixel);
        out[0] = SkColorGetR(color);
        out[1] = SkColorGetG(color);
        out[2] = SkColorGetB(color);
        in += 4;
        break;
      }
    }
  }
}

// Keep locals with destructors out of this function, since an error jumps out of the libjpeg calls
// straight back to setjmp().
bool RunEncode(EncodeContext* context,
               const unsigned char* input,
               JPEGCodec::ColorFormat format,
               int width,
               int height,
               int row_byte_width,
               int quality) {
  jpeg_compress_struct* cinfo = &context->cinfo;
  if (setjmp(context->error.jump))
    return false;
  jpeg_create_compress(cinfo);
  context->created = true;
  // With a null buffer and size 0, libjpeg allocates the output itself and grows it as needed.
  jpeg_mem_dest(cinfo, &context->buffer, &context->buffer_size);
  cinfo->image_width = width;
  cinfo->image_height = height;
  cinfo->input_components = 3;
  cinfo->in_color_space = JCS_RGB;
  // Reads in_color_space, so that must be set first; it also installs default tables, so the
  // quality has to be applied afterwards.
  jpeg_set_defaults(cinfo);
  jpeg_set_quality(cinfo, quality, TRUE);
  jpeg_start_compress(cinfo, TRUE);
  unsigned char* row = context->row.data();
  while (cinfo->next_scanline < cinfo->image_height) {
    // next_scanline is advanced by jpeg_write_scanlines(). The size_t cast keeps the offset from
    // overflowing int on large images.
    ToRGB(input + static_cast<size_t>(cinfo->next_scanline) * row_byte_width,
          format, width, row);
    JSAMPROW rows[1] = {row};
    jpeg_write_scanlines(cinfo, rows, 1);
  }
  // Flushes the remaining data and stores the final buffer address and size in the context.
  jpeg_finish_compress(cinfo);
  return true;
}

struct DecodeContext {
  jpeg_decompress_struct cinfo;
  ErrorManager error;
  bool created = false;

  ~DecodeContext() {
    if (created)
      jpeg_destroy_decompress(&cinfo);
  }
};

// Writes width and height only on success, but output may already be resized and partly filled
// when a later row fails.
bool RunDecode(DecodeContext* context,
               const unsigned char* input,
               size_t input_size,
               std::vector<unsigned char>* output,
               int* width,
               int* height) {
  jpeg_decompress_struct* cinfo = &context->cinfo;
  if (setjmp(context->error.jump))
    return false;
  jpeg_create_decompress(cinfo);
  context->created = true;
  jpeg_mem_src(cinfo, input, static_cast<unsigned long>(input_size));
  if (jpeg_read_header(cinfo, TRUE) != JPEG_HEADER_OK)
    return false;
  // Checks the header's dimensions before any pixel memory is allocated from them.
  if (cinfo->image_width == 0 || cinfo->image_height == 0 ||
      cinfo->image_width > JPEGCodec::kMaxDimension ||
      cinfo->image_height > JPEGCodec::kMaxDimension) {
    return false;
  }
  // Has to come after the header is read, which picks a default, and before decompression starts,
  // which fixes the conversion.
  cinfo->out_color_space = JCS_RGB;
  jpeg_start_decompress(cinfo);
  if (cinfo->output_components != 3)
    return false;
  const size_t row_bytes = static_cast<size_t>(cinfo->output_width) * 3;
  try {
    // Rows are packed without padding: 640 by 480 gives 1920 bytes a row and 921600 in total.
    output->assign(row_bytes * cinfo->output_height, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  while (cinfo->output_scanline < cinfo->output_height) {
    JSAMPROW rows[1] = {output->data() + cinfo->output_scanline * row_bytes};
    // Each call asks for one row and advances output_scanline; a result of 0 means no progress, so
    // the loop gives up.
    if (jpeg_read_scanlines(cinfo, rows, 1) != 1)
      return false;
  }
  jpeg_finish_decompress(cinfo);
  *width = static_cast<int>(cinfo->output_width);
  *height = static_cast<int>(cinfo->output_height);
  return true;
}

}  // namespace

bool JPEGCodec::Encode(const unsigned char* input,
                       ColorFormat format,
                       int width,
                       int height,
                       int row_byte_width,
                       int quality,
                       std::vector<unsigned char>* output) {
  if (!input || !output || width <= 0 || height <= 0 || width > kMaxDimension ||
      height > kMaxDimension || quality < 1 || quality > 100) {
    return false;
  }
  const int pixel_bytes = format == FORMAT_RGB ? 3 : 4;
  // Padding is allowed but short rows are not: 100 RGBA pixels need at least 400 bytes.
  if (row_byte_width < width * pixel_bytes)
    return false;
  EncodeContext context;
  try {
    // Allocated here so that RunEncode() needs only a raw pointer to it.
    context.row.resize(static_cast<size_t>(width) * 3);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // The error handlers go in before RunEncode() because jpeg_create_compress() can itself report
  // an error.
  context.cinfo.err = jpeg_std_error(&context.error.pub);
  context.error.pub.error_exit = ErrorExit;
  context.error.pub.output_message = OutputMessage;
  if (!RunEncode(&context, input, format, width, height, row_byte_width,
                 quality)) {
    return false;
  }
  try {
    // Copies the result out before the context frees its buffer; output is not touched if encoding
    // failed.
    output->assign(context.buffer, context.buffer + context.buffer_size);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool JPEGCodec::Encode(const SkBitmap& bitmap,
                       int quality,
                       std::vector<unsigned char>* output) {
  // Rejects bitmaps that are empty or have no pixels before getPixels() is used.
  if (bitmap.drawsNothing())
    return false;
  return Encode(static_cast<const unsigned char*>(bitmap.getPixels()),
                FORMAT_SkBitmap, bitmap.width(), bitmap.height(),
                static_cast<int>(bitmap.rowBytes()), quality, output);
}

bool JPEGCodec::Decode(const unsigned char* input,
                       size_t input_size,
                       std::vector<unsigned char>* output,
                       int* width,
                       int* height) {
  if (!input || input_size < 2 || !output || !width || !height)
    return false;
  // Owned here for the same reason as in Encode(): its destructor must run after an error jump.
  DecodeContext context;
  context.cinfo.err = jpeg_std_error(&context.error.pub);
  context.error.pub.error_exit = ErrorExit;
  context.error.pub.output_message = OutputMessage;
  return RunDecode(&context, input, input_size, output, width, height);
}

}  // namespace gfx
