// Copyright (c) The qv authors.
// The printing layer's own parts: units, page ranges, the print dialog's
// answers, the model's printers, the query queue, the sections renderers
// hand over, the PDF metafile and the spooler.

#include <poppler.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "base/files/file_descriptor.h"
#include "base/json/json_reader.h"
#include "base/memory/shared_memory.h"
#include "base/values.h"
#include "gtest/gtest.h"
#include "printing/pdf_metafile_cairo.h"
#include "printing/poppler_library.h"
#include "printing/print_job_manager.h"
#include "printing/printed_sections.h"
#include "printing/printer_spooler.h"
#include "printing/printing_context.h"
#include "printing/units.h"
#include "ui/desktop/desktop_printers.h"

namespace printing {
namespace {

// ConvertUnit scales a value by the new units per inch over the old ones. A sheet 210000 microns
// wide at 300 dots gives 210000 * 300 / 25400 = 2480.3, which rounds to 2480.
TEST(PrintingUnitsTest, ConvertsRoundingHalfAwayFromZero) {
  EXPECT_EQ(72, ConvertUnit(300, 300, 72));
  EXPECT_EQ(1, ConvertUnit(2.5, 300, 144));  // 1.2
  EXPECT_EQ(3, ConvertUnit(5, 10, 5));       // 2.5 -> 3
  EXPECT_EQ(-3, ConvertUnit(-5, 10, 5));     // -2.5 -> -3
  EXPECT_EQ(2480, ConvertUnit(210000, kMicronsPerInch, 300));
  // Large values do not overflow.
  EXPECT_EQ(2147483647, ConvertUnit(1e12, 1, 600));
  // A source unit of 0 would divide by zero, so the answer is 0 instead.
  EXPECT_EQ(0, ConvertUnit(10, 0, 72));
}

// Ranges include both ends and may come unsorted and overlapping. Here pages 1 and 2 are each
// named twice, yet the result lists them once, in rising order.
TEST(PrintingUnitsTest, PageRangesGiveSortedPagesOnce) {
  EXPECT_EQ((std::vector<int>{0, 1, 2, 5}),
            PageRange::GetPages({{2, 2}, {0, 1}, {5, 5}, {1, 2}}));
  EXPECT_TRUE(PageRange::GetPages({}).empty());
  // The expanded list stops at 100000 pages, so a range of two billion cannot exhaust memory.
  EXPECT_EQ(100000u, PageRange::GetPages({{0, 2000000000}}).size());
}

// JSON text "null" parses to a real Value of null type, not to a null pointer, so that case passes
// the ASSERT_TRUE on the parsed answer below.
std::unique_ptr<base::Value> Json(const char* text) {
  return base::JSONReader::Read(text);
}

// ApplyDialogAnswer takes the parsed answer, the document's page count and the settings to fill.
// An answer that is not a dictionary counts as a cancel, while a dictionary with an unknown
// printer or paper, or with malformed values, is a failure. Pages [9, 9] are well formed but
// select nothing in a five-page document, which also ends as a cancel.
TEST(PrintingContextTest, DialogAnswers) {
  // The answers that name no printer fall back to the default one, so the test needs a default
  // printer, and the checks further down need it to offer Letter paper and 300 dpi.
  const ui::DesktopPrinter* printer = ui::DesktopPrinters::Get().Default();
  ASSERT_TRUE(printer);
  struct Case {
    const char* answer;
    PrintingContext::Result result;
  } cases[] = {
      {"{}", PrintingContext::OK},
      {"null", PrintingContext::CANCEL},
      {"\"yes\"", PrintingContext::CANCEL},
      {"{\"cancel\": true}", PrintingContext::CANCEL},
      {"{\"printer\": \"nope\"}", PrintingContext::FAILED},
      {"{\"paper\": \"Letter\"}", PrintingContext::OK},
      {"{\"paper\": \"B0\"}", PrintingContext::FAILED},
      {"{\"pages\": [[1, 2], {\"from\": 4, \"to\": 4}]}", PrintingContext::OK},
      {"{\"pages\": [[2, 1]]}", PrintingContext::FAILED},
      {"{\"pages\": [[0, 1]]}", PrintingContext::FAILED},
      {"{\"pages\": [[9, 9]]}", PrintingContext::CANCEL},  // beyond 5 pages
      {"{\"pages\": [\"x\"]}", PrintingContext::FAILED},
      {"{\"copies\": 0}", PrintingContext::FAILED},
      {"{\"copies\": 2}", PrintingContext::OK},
  };
  for (const Case& c : cases) {
    // Settings are new for each case, so values from an earlier success cannot hide a missing
    // write or look like an unwanted one.
    PrintSettings settings;
    std::unique_ptr<base::Value> answer = Json(c.answer);
    ASSERT_TRUE(answer) << c.answer;
    EXPECT_EQ(c.result,
              PrintingContext::ApplyDialogAnswer(*answer, 5, &settings))
        << c.answer;
    if (c.result == PrintingContext::OK) {
      EXPECT_EQ(printer->name, settings.device_name());
      EXPECT_EQ(printer->dpi, settings.dpi());
    } else {
      // New settings have a dpi of 0. Still finding 0 after a cancel or failure shows that the
      // answer is checked before the device values are stored.
      EXPECT_EQ(0, settings.dpi()) << "settings untouched: " << c.answer;
    }
  }
  PrintSettings settings;
  ASSERT_EQ(
      PrintingContext::OK,
      PrintingContext::ApplyDialogAnswer(
          *Json("{\"paper\": \"Letter\", \"pages\": [[2, 3]]}"), 5, &settings));
  // Letter at 300 dpi; content 0.4 inch from each edge.
  EXPECT_EQ(gfx::Size(2550, 3300), settings.physical_size());
  // The margin is 0.4 * 300 = 120 dots a side, which leaves 2550 - 240 = 2310 by 3300 - 240 =
  // 3060.
  EXPECT_EQ(gfx::Rect(120, 120, 2310, 3060), settings.content_area());
  // The dialog counts pages from 1 and the settings from 0, so [2, 3] becomes 1 and 2. That is
  // also why the answer [0, 1] fails above.
  EXPECT_EQ((std::vector<int>{1, 2}), PageRange::GetPages(settings.ranges()));
}

TEST(DesktopPrintersTest, ParsesPrintersAndRefusesBadOnes) {
  ui::DesktopPrinters printers;
  std::string error;
  // Printer A gives only the required name and output, so it shows the defaults: 300 dpi and a
  // paper list that starts with A4. Printer B is marked as default and must win over A, although A
  // is listed first.
  ASSERT_TRUE(ui::DesktopPrinters::Parse(
      R"({"printers": [
            {"name": "A", "output": "/tmp/a-{job}.pdf"},
            {"name": "B", "output": "/tmp/b.pdf", "default": true, "dpi": 600,
             "papers": [{"name": "Card", "width_mm": 90, "height_mm": 50}]}]})",
      &printers, &error))
      << error;
  ASSERT_EQ(2u, printers.printers().size());
  EXPECT_EQ("B", printers.Default()->name);
  // The {job} mark in the output path is replaced by the job number, which gives each job of this
  // printer its own file.
  EXPECT_EQ("/tmp/a-7.pdf", printers.Find("A")->OutputPathForJob(7));
  EXPECT_EQ("A4", printers.Find("A")->papers.front().name);
  // Papers are written in millimetres and kept in microns: 90 mm becomes 90000.
  EXPECT_EQ(90000, printers.Find("B")->papers.front().width_um);
  EXPECT_EQ(300, printers.Find("A")->dpi);

  // In order: a top level that is no dictionary, an empty printer list, a missing output, an empty
  // name, a dpi that is too low, a paper that is too narrow, and a paper without a height. One bad
  // entry refuses the list.
  const char* bad[] = {
      "[]",
      R"({"printers": []})",
      R"({"printers": [{"name": "A"}]})",
      R"({"printers": [{"name": "", "output": "x"}]})",
      R"({"printers": [{"name": "A", "output": "x", "dpi": 10}]})",
      R"({"printers": [{"name": "A", "output": "x",
          "papers": [{"name": "P", "width_mm": 1, "height_mm": 50}]}]})",
      R"({"printers": [{"name": "A", "output": "x",
          "papers": [{"name": "P", "width_mm": 100}]}]})",
  };
  for (const char* json : bad)
    EXPECT_FALSE(ui::DesktopPrinters::Parse(json, &printers, &error)) << json;
  // No list: the built-in printer.
  ASSERT_TRUE(ui::DesktopPrinters::Parse("{}", &printers, &error));
  // A missing "printers" key selects the built-in printer, while a key with an empty array is
  // refused above.
  EXPECT_EQ("Virtual PDF Printer", printers.Default()->name);
}

// Creating a query does not queue it. It can be found by its cookie only after QueuePrinterQuery,
// and popping takes it out again.
TEST(PrintQueriesQueueTest, FindsQueriesByCookieOnce) {
  scoped_refptr<PrintQueriesQueue> queue(new PrintQueriesQueue());
  scoped_refptr<PrinterQuery> query = queue->CreatePrinterQuery(1, 2);
  EXPECT_EQ(1, query->render_process_id());
  // A new query has cookie 0 until it is given another, so 0 is the key that finds it below.
  EXPECT_EQ(0, query->cookie());
  EXPECT_FALSE(queue->PopPrinterQuery(0));
  queue->QueuePrinterQuery(query.get());
  EXPECT_EQ(query, queue->PopPrinterQuery(0));
  EXPECT_FALSE(queue->PopPrinterQuery(0));
  // The queue is bounded.
  for (int i = 0; i < 100; ++i)
    queue->QueuePrinterQuery(queue->CreatePrinterQuery(1, i).get());
  // The loop queues 100 queries and 64 remain. Which ones are kept is not checked.
  EXPECT_EQ(64u, queue->size_for_testing());
  // Shutdown lets go of the queries nobody has popped.
  queue->Shutdown();
  EXPECT_EQ(0u, queue->size_for_testing());
}

// A section is registered for one renderer process, and the id that comes back works for that
// process alone. Take also removes the section, so the same id works once.
TEST(PrintedSectionsTest, OnlyTheRendererGivenASectionTakesItOnce) {
  base::SharedMemory shm;
  ASSERT_TRUE(shm.CreateAndMapAnonymous(32));
  const int id = PrintedSections::Register(11, shm.handle());
  ASSERT_GT(id, 0);
  // A failed attempt by process 12 must leave the section in place, since process 11 still takes
  // it on the next line.
  EXPECT_FALSE(PrintedSections::Take(12, id).is_valid());
  EXPECT_TRUE(PrintedSections::Take(11, id).is_valid());
  EXPECT_FALSE(PrintedSections::Take(11, id).is_valid());
  // Not shared memory: a pipe is refused.
  int fds[2];
  // A pipe is a valid open descriptor but has no memory to map, so Register has to look at the
  // kind of descriptor and not just at whether it is open.
  ASSERT_EQ(0, pipe(fds));
  base::FileDescriptor read_end = base::FileDescriptor::Adopt(fds[0]);
  base::FileDescriptor write_end = base::FileDescriptor::Adopt(fds[1]);
  // Refusal is -1, while real ids are above 0, so a caller can tell them apart by sign.
  EXPECT_EQ(-1, PrintedSections::Register(11, read_end));
  // At most 8 a renderer; a renderer that goes drops its own.
  for (int i = 0; i < 20; ++i)
    PrintedSections::Register(13, shm.handle());
  // Of 20 registrations for process 13 only 8 are held. The bound keeps a renderer that never has
  // its sections taken from using up descriptors.
  EXPECT_EQ(8u, PrintedSections::CountForTesting(13));
  PrintedSections::RemoveProcess(13);
  EXPECT_EQ(0u, PrintedSections::CountForTesting(13));
}

// A metafile of pages that say "Page <n>", each page's PDF in a file.
std::string MakeMetafile(const std::vector<gfx::Size>& sizes) {
  // The metafile has a fixed order of calls: Init, then StartPage, drawing and FinishPage for each
  // page, then FinishDocument. The PDF bytes are read after that last step, once the document is
  // complete.
  PdfMetafileCairo metafile;
  // This helper returns a value, so it uses EXPECT; gtest's ASSERT macros return from the function
  // and compile only where it returns void.
  EXPECT_TRUE(metafile.Init());
  for (size_t i = 0; i < sizes.size(); ++i) {
    // The content area starts 36 units in and is 72 narrower than the page, which leaves equal
    // side margins: a page 300 wide gets 228.
    cairo_t* cr = metafile.StartPage(
        sizes[i], gfx::Rect(36, 36, sizes[i].width() - 72, 100), 1.0f);
    EXPECT_TRUE(cr);
    // Cairo puts the text's baseline at this point, so the y of 20 leaves room above it for the
    // 14-unit letters.
    cairo_move_to(cr, 0, 20);
    cairo_set_font_size(cr, 14);
    cairo_show_text(cr, ("Page " + std::to_string(i)).c_str());
    EXPECT_TRUE(metafile.FinishPage());
  }
  EXPECT_TRUE(metafile.FinishDocument());
  return metafile.data();
}

base::FileDescriptor InFile(const std::string& data) {
  // mkstemp writes the chosen name over the X's, so the path must be a writable array and not a
  // pointer to a literal.
  char path[] = "/tmp/qv-spool-test-XXXXXX";
  int fd = mkstemp(path);
  // The name goes at once while the open descriptor keeps the data alive, so no file is left
  // behind whatever the test does.
  unlink(path);
  EXPECT_EQ(static_cast<ssize_t>(data.size()),
            write(fd, data.data(), data.size()));
  // The file offset stands at the end of the data after the write, so whoever gets this descriptor
  // must rewind it or read by position.
  return base::FileDescriptor::Adopt(fd);
}

std::vector<std::string> PageTexts(const std::string& pdf_path,
                                   std::vector<double>* widths) {
  std::vector<std::string> texts;
  // Poppler opens documents by URI, and g_filename_to_uri needs an absolute path. The string it
  // returns belongs to the caller.
  gchar* uri = g_filename_to_uri(pdf_path.c_str(), nullptr, nullptr);
  PopplerDocument* document =
      poppler_document_new_from_file(uri, nullptr, nullptr);
  g_free(uri);
  // A document that does not open gives an empty list, so callers check the number of texts before
  // they index it.
  if (!document)
    return texts;
  for (int i = 0; i < poppler_document_get_n_pages(document); ++i) {
    PopplerPage* page = poppler_document_get_page(document, i);
    char* text = poppler_page_get_text(page);
    texts.push_back(text ? text : "");
    g_free(text);
    double w, h;
    poppler_page_get_size(page, &w, &h);
    // Widths are in points and are appended, so the caller passes an empty vector to get one entry
    // for each page.
    widths->push_back(w);
    g_object_unref(page);
  }
  g_object_unref(document);
  return texts;
}

// SpoolPages gets one open PDF for each page, the paper size in points, the final path and an
// error string. It works under the final name plus ".part", so a reader never finds a half-written
// file under the final name.
TEST(PrinterSpoolerTest, PagesLandOnThePaperUnderTheFinalNameOnlyWhenWhole) {
  const std::string one = MakeMetafile({gfx::Size(300, 200)});
  const std::string two = MakeMetafile({gfx::Size(595, 842)});
  char dir[] = "/tmp/qv-spool-XXXXXX";
  ASSERT_TRUE(mkdtemp(dir));
  const std::string out = std::string(dir) + "/out.pdf";
  std::string error;
  // The sources are 300 by 200 and 595 by 842, and both must come out 420 wide: the paper decides
  // the size, not the page.
  ASSERT_TRUE(SpoolPages({InFile(one), InFile(two)}, 420, 595, out, &error))
      << error;
  std::vector<double> widths;
  std::vector<std::string> texts = PageTexts(out, &widths);
  ASSERT_EQ(2u, texts.size());
  EXPECT_NE(std::string::npos, texts[0].find("Page 0"));
  EXPECT_EQ((std::vector<double>{420, 420}), widths);
  // access returns 0 when the file exists, so a nonzero result means that the working file is
  // gone.
  EXPECT_NE(0, access((out + ".part").c_str(), F_OK));

  // A page that is no PDF fails the job and leaves no file at all.
  const std::string failed = std::string(dir) + "/failed.pdf";
  // The good page comes first, so the failure strikes after the job has begun and the clean-up has
  // something to remove.
  EXPECT_FALSE(
      SpoolPages({InFile(one), InFile("not a pdf")}, 420, 595, failed, &error));
  EXPECT_NE(std::string::npos, error.find("does not open")) << error;
  EXPECT_NE(0, access(failed.c_str(), F_OK));
  EXPECT_NE(0, access((failed + ".part").c_str(), F_OK));
  // A file that cannot be written fails too.
  EXPECT_FALSE(SpoolPages({InFile(one)}, 420, 595,
                          std::string(dir) + "/no/such/dir.pdf", &error));
  // rmdir removes only an empty directory, so the output file has to go first.
  unlink(out.c_str());
  rmdir(dir);
}

TEST(PopplerLibraryTest, OpensOnFirstUseAndNamesWhatIsMissing) {
  std::string error;
  const PopplerLibrary* poppler = GetPopplerLibrary(&error);
  ASSERT_TRUE(poppler) << error;
  // Later calls return the same pointer, so the library is loaded once and callers may keep the
  // pointer.
  EXPECT_EQ(poppler, GetPopplerLibrary(&error));
  EXPECT_TRUE(poppler->page_render_for_printing);

  EXPECT_FALSE(OpenPopplerLibrary("libqv-no-such-pdf-library.so.1", &error));
  EXPECT_NE(std::string::npos, error.find("the PDF library cannot be opened"))
      << error;
  EXPECT_NE(std::string::npos, error.find("libqv-no-such-pdf-library.so.1"))
      << error;
  // A library without poppler's entry points is refused whole.
  EXPECT_FALSE(OpenPopplerLibrary("libz.so.1", &error));
  EXPECT_EQ("the PDF library has no g_bytes_new", error);
}

TEST(PdfMetafileCairoTest, PagesKeepTheirSizesAndText) {
  const std::string pdf =
      MakeMetafile({gfx::Size(595, 842), gfx::Size(842, 595)});
  char path[] = "/tmp/qv-metafile-XXXXXX";
  int fd = mkstemp(path);
  ASSERT_EQ(static_cast<ssize_t>(pdf.size()),
            write(fd, pdf.data(), pdf.size()));
  close(fd);
  std::vector<double> widths;
  std::vector<std::string> texts = PageTexts(path, &widths);
  // The file is removed before the checks, because a failed ASSERT would leave the function early
  // and the file behind.
  unlink(path);
  ASSERT_EQ(2u, texts.size());
  EXPECT_EQ((std::vector<double>{595, 842}), widths);
  EXPECT_NE(std::string::npos, texts[1].find("Page 1"));
  // Without Init there is no document to draw into, so StartPage gives null.
  PdfMetafileCairo unused;
  EXPECT_FALSE(unused.StartPage(gfx::Size(10, 10), gfx::Rect(), 1.0f));
}

}  // namespace
}  // namespace printing
