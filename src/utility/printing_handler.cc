// Copyright (c) The qv authors.

#include "src/utility/printing_handler.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <limits>

#include "base/base_paths.h"
#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "base/logging.h"
#include "base/path_service.h"
#include "content/public/utility/utility_thread.h"
#include "ipc/ipc_message_macros.h"
#include "printing/common/chrome_utility_printing_messages.h"
#include "printing/units.h"

namespace printing {

namespace {

// These types must agree with the library's own functions. dlsym returns a bare address, so the
// compiler cannot notice a wrong parameter, and the call itself would go astray.
typedef bool (*GetPDFDocInfoProc)(const void* pdf_buffer,
                                  int buffer_size,
                                  int* page_count,
                                  double* max_page_width);
// The untyped dc is a cairo_t here: RenderPage passes its drawing context through it.
typedef bool (*RenderPDFPageToDCProc)(const void* pdf_buffer,
                                      int buffer_size,
                                      int page_number,
                                      void* dc,
                                      int dpi_x,
                                      int dpi_y,
                                      int bounds_origin_x,
                                      int bounds_origin_y,
                                      int bounds_width,
                                      int bounds_height,
                                      bool fit_to_bounds,
                                      bool stretch_to_bounds,
                                      bool keep_aspect_ratio,
                                      bool center_in_bounds,
                                      bool autorotate);
typedef bool (*RenderPDFPageToBitmapProc)(const void*,
                                          int,
                                          int,
                                          void*,
                                          int,
                                          int,
                                          int,
                                          int,
                                          bool);

// The PDF library's entry points, loaded once per process.
class PdfFunctions {
 public:
  // The first call does the loading and later calls return the same object. A failure is
  // remembered too, so a library that could not be loaded is not tried again in this process.
  static PdfFunctions* Get() {
    static PdfFunctions* functions = new PdfFunctions();
    return functions;
  }

  // The library handle stays set only if all three functions were found. The getters may therefore
  // be used without a null test once this is true, and must not be used before.
  bool IsValid() const { return library_ != nullptr; }
  GetPDFDocInfoProc get_info() const { return get_info_; }
  RenderPDFPageToDCProc render_to_dc() const { return render_to_dc_; }

 private:
  PdfFunctions() {
    base::FilePath module_path;
    if (!base::PathService::Get(base::DIR_MODULE, &module_path))
      return;
    module_path = module_path.Append(PrintingHandler::kPdfLibraryName);
    if (!base::PathExists(module_path))
      return;
    // RTLD_NOW resolves the library's undefined symbols at once, so an unmet one fails here and
    // not in the middle of a page. RTLD_LOCAL keeps its symbols from serving libraries loaded
    // later.
    library_ = dlopen(module_path.value().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library_) {
      LOG(WARNING) << "Couldn't load PDF plugin";
      return;
    }
    render_to_bitmap_ = reinterpret_cast<RenderPDFPageToBitmapProc>(
        dlsym(library_, "RenderPDFPageToBitmap"));
    if (!render_to_bitmap_)
      LOG(WARNING) << "Missing RenderPDFPageToBitmap";
    get_info_ =
        reinterpret_cast<GetPDFDocInfoProc>(dlsym(library_, "GetPDFDocInfo"));
    if (!get_info_)
      LOG(WARNING) << "Missing GetPDFDocInfo";
    if (render_to_bitmap_ && get_info_) {
      render_to_dc_ = reinterpret_cast<RenderPDFPageToDCProc>(
          dlsym(library_, "RenderPDFPageToDC"));
      if (!render_to_dc_)
        LOG(WARNING) << "Missing RenderPDFPageToDC";
    }
    // One missing function makes the whole library unusable: it is closed, and the null handle
    // makes IsValid answer false.
    if (!render_to_bitmap_ || !get_info_ || !render_to_dc_) {
      dlclose(library_);
      library_ = nullptr;
    }
  }

  void* library_ = nullptr;
  RenderPDFPageToBitmapProc render_to_bitmap_ = nullptr;
  GetPDFDocInfoProc get_info_ = nullptr;
  RenderPDFPageToDCProc render_to_dc_ = nullptr;
};

// Receives the PDF from cairo piece by piece. One write may take less than it was offered: of 5000
// bytes it might take 4096, and the loop then goes on with the remaining 904. An error returned
// here sticks to the surface, where RenderPage finds it in the status.
cairo_status_t WriteToFd(void* closure,
                         const unsigned char* data,
                         unsigned int length) {
  const int fd = *static_cast<int*>(closure);
  while (length > 0) {
    ssize_t n = write(fd, data, length);
    if (n <= 0)
      return CAIRO_STATUS_WRITE_ERROR;
    data += n;
    length -= static_cast<unsigned int>(n);
  }
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

const char PrintingHandler::kPdfLibraryName[] = "libpdf.so";

PrintingHandler::PrintingHandler() = default;
PrintingHandler::~PrintingHandler() = default;

// static
bool PrintingHandler::PreSandboxStartup() {
  // Makes the first call to Get, so the library is loaded now; later uses in this process only
  // read the stored result.
  return PdfFunctions::Get()->IsValid();
}

// Takes ownership of the message in either case: without a utility thread it is deleted here,
// otherwise the thread's Send takes it over.
bool PrintingHandler::Send(IPC::Message* message) {
  content::UtilityThread* thread = content::UtilityThread::Get();
  if (!thread) {
    delete message;
    return false;
  }
  return thread->Send(message);
}

bool PrintingHandler::OnMessageReceived(const IPC::Message& message) {
  // Stays true unless the map has no entry for the message; false lets the caller offer it to
  // another handler.
  bool handled = true;
  IPC_BEGIN_MESSAGE_MAP(PrintingHandler, message)
  IPC_MESSAGE_HANDLER(ChromeUtilityMsg_RenderPDFPagesToMetafiles,
                      OnRenderPDFPagesToMetafile)
  IPC_MESSAGE_HANDLER(ChromeUtilityMsg_RenderPDFPagesToMetafiles_GetPage,
                      OnRenderPDFPagesToMetafileGetPage)
  IPC_MESSAGE_HANDLER(ChromeUtilityMsg_RenderPDFPagesToMetafiles_Stop,
                      OnRenderPDFPagesToMetafileStop)
  IPC_MESSAGE_UNHANDLED(handled = false)
  IPC_END_MESSAGE_MAP()
  return handled;
}

// Copies the whole document into pdf_data_, where RenderPage reads it for every later page, and
// returns the page count. Any failure gives 0, and the previous document is dropped even then.
int PrintingHandler::LoadPDF(const base::FileDescriptor& pdf) {
  pdf_data_.clear();
  PdfFunctions* functions = PdfFunctions::Get();
  struct stat st;
  if (!functions->IsValid() || !pdf.is_valid() || fstat(pdf.get(), &st) != 0)
    return 0;
  // The library takes the size as an int, so a file above 2147483647 bytes is refused before the
  // cast below could spoil its size. An empty file is refused as well.
  if (st.st_size < 1 || st.st_size > std::numeric_limits<int32_t>::max())
    return 0;
  pdf_data_.resize(static_cast<size_t>(st.st_size));
  size_t done = 0;
  while (done < pdf_data_.size()) {
    // pread takes its own offset, so the descriptor's file position, which duplicates of it share,
    // neither matters nor moves. A short read just continues; an early end of file discards the
    // partial copy.
    ssize_t n = pread(pdf.get(), pdf_data_.data() + done,
                      pdf_data_.size() - done, static_cast<off_t>(done));
    if (n <= 0) {
      pdf_data_.clear();
      return 0;
    }
    done += static_cast<size_t>(n);
  }
  int page_count = 0;
  if (!functions->get_info()(pdf_data_.data(),
                             static_cast<int>(pdf_data_.size()), &page_count,
                             nullptr)) {
    return 0;
  }
  return page_count;
}

// Draws one page of the loaded document into output as a PDF of its own. True means that both the
// drawing and the writing succeeded.
bool PrintingHandler::RenderPage(int page_number,
                                 const base::FileDescriptor& output,
                                 float* scale_factor) {
  *scale_factor = 1.0f;
  PdfFunctions* functions = PdfFunctions::Get();
  const PdfRenderSettings& settings = pdf_rendering_settings_;
  // LoadPDF must have filled the buffer first, and a positive dpi keeps the divisions below valid.
  if (!functions->IsValid() || pdf_data_.empty() || !output.is_valid() ||
      settings.dpi <= 0 || settings.area.IsEmpty()) {
    return false;
  }
  // The page's context is the printer's paper in device units; the fitting
  // scale keeps the rendered area on it.
  const double paper_w = settings.area.x() + settings.area.width();
  const double paper_h = settings.area.y() + settings.area.height();
  // Cairo measures a PDF surface in points, 72 to the inch. An area starting at 75 and 2400 wide
  // at 300 dpi gives a paper width of 2475 units, or 2475 * 72 / 300 = 594 points.
  const double points_w = paper_w * kPointsPerInch / settings.dpi;
  const double points_h = paper_h * kPointsPerInch / settings.dpi;
  int fd = output.get();
  // Old content is removed and the position put back to the start, or the tail of a longer earlier
  // file would remain. The output must therefore be seekable; a pipe fails here.
  if (ftruncate(fd, 0) != 0 || lseek(fd, 0, SEEK_SET) != 0)
    return false;
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(&WriteToFd, &fd, points_w, points_h);
  cairo_t* cr = cairo_create(surface);
  // Lets the library draw in device units: at 300 dpi one unit becomes 0.24 points, so 2475 units
  // fill the 594 points exactly.
  cairo_scale(cr, static_cast<double>(kPointsPerInch) / settings.dpi,
              static_cast<double>(kPointsPerInch) / settings.dpi);
  // The four literal flags mean: fit the page to the area, do not stretch it, keep its aspect
  // ratio, and centre it.
  const bool ok = functions->render_to_dc()(
      pdf_data_.data(), static_cast<int>(pdf_data_.size()), page_number, cr,
      settings.dpi, settings.dpi, settings.area.x(), settings.area.y(),
      settings.area.width(), settings.area.height(), true, false, true, true,
      settings.autorotate);
  cairo_show_page(cr);
  cairo_destroy(cr);
  // Finishing sends the rest of the PDF through WriteToFd, which still needs the local fd. The
  // status is complete only after this and has to be read before the surface is destroyed.
  cairo_surface_finish(surface);
  const bool written = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok && written;
}

void PrintingHandler::OnRenderPDFPagesToMetafile(
    const base::FileDescriptor& pdf_transit,
    const PdfRenderSettings& settings) {
  // The settings and the document stay in the handler for all page requests that follow, so this
  // message has to come first. A failed load is still answered, with a count of 0.
  pdf_rendering_settings_ = settings;
  Send(new ChromeUtilityHostMsg_RenderPDFPagesToMetafiles_PageCount(
      LoadPDF(pdf_transit)));
}

void PrintingHandler::OnRenderPDFPagesToMetafileGetPage(
    int page_number,
    const base::FileDescriptor& output) {
  float scale_factor = 1.0f;
  const bool success = RenderPage(page_number, output, &scale_factor);
  // Each page request gets one reply, whether or not the page could be drawn.
  Send(new ChromeUtilityHostMsg_RenderPDFPagesToMetafiles_PageDone(
      success, scale_factor));
}

void PrintingHandler::OnRenderPDFPagesToMetafileStop() {
  // Only offers to let the process go; the loaded document and settings are left as they are.
  if (content::UtilityThread* thread = content::UtilityThread::Get())
    thread->ReleaseProcessIfNeeded();
}

}  // namespace printing
