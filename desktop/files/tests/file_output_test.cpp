#include <gtest/gtest.h>

#include <QPrinter>

#include <filesystem>
#include <string>

#include "desktop/file_output.h"
#include "files_test_support.h"
#include "sheetcore/document.h"
#include "sheetcore/page_model.h"

namespace {

using files_test::fixture;
using files_test::read_bytes;
using Output = files_test::FilesTest;

TEST_F(Output, PrintToAPdfPrinterWritesTheDocumentsPdf) {
  CTessaryDoc* doc = manager->OpenDocumentFile(q(copy_of(fixture("worksheet.tsd"), "p.tsd")));
  ASSERT_NE(doc, nullptr);
  chooser->print_to = q(dir / "printed.pdf");
  EXPECT_TRUE(manager->Print(doc, nullptr));
  EXPECT_GE(chooser->page_count, 1);
  EXPECT_EQ(read_bytes(dir / "printed.pdf").substr(0, 5), "%PDF-");
  EXPECT_TRUE(host.texts.empty());
  EXPECT_FALSE(doc->IsModified());

  // Pages past the end: nothing printed, said once; the file that was there stays.
  chooser->print_from = chooser->page_count + 1;
  chooser->print_to_page = chooser->page_count + 3;
  const std::string printed = read_bytes(dir / "printed.pdf");
  EXPECT_FALSE(manager->Print(doc, nullptr));
  EXPECT_EQ(host.notes.size(), 1u);
  EXPECT_EQ(read_bytes(dir / "printed.pdf"), printed);
  host.texts.clear();
  host.notes.clear();
  chooser->print_from = 0;

  // The print dialog cancelled: nothing printed, nothing said.
  chooser->print_to.clear();
  EXPECT_FALSE(manager->Print(doc, nullptr));
  EXPECT_TRUE(host.texts.empty());
}

TEST_F(Output, PagesAsPicturesForPreviewAndPrinters) {
  CTessaryDoc* doc = manager->OpenDocumentFile(q(copy_of(fixture("worksheet.tsd"), "p.tsd")));
  ASSERT_NE(doc, nullptr);
  std::string problem;
  const std::vector<QImage> pages = desk::page_images(*doc, 1, 0, problem);
  ASSERT_FALSE(pages.empty()) << problem;
  EXPECT_EQ(static_cast<int>(pages.size()), desk::printed_page_count(*doc));
  // Portrait paper at 96 units per inch, with something drawn on it.
  EXPECT_GT(pages[0].height(), pages[0].width());
  bool inked = false;
  for (int y = 0; y < pages[0].height() && !inked; y += 2)
    for (int x = 0; x < pages[0].width() && !inked; x += 2) inked = pages[0].pixelColor(x, y).lightness() < 128;
  EXPECT_TRUE(inked);

  chooser->preview_to = q(dir / "preview.pdf");
  manager->PrintPreview(doc, nullptr);
  EXPECT_EQ(chooser->previews, 1);
  EXPECT_TRUE(std::filesystem::exists(dir / "preview.pdf"));
  EXPECT_TRUE(host.texts.empty());
}

// Dark pixels in the rows above `bottom` of a page picture.
int ink_above(const QImage& page, int bottom) {
  int ink = 0;
  for (int y = 0; y < bottom && y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) ink += page.pixelColor(x, y).lightness() < 128 ? 1 : 0;
  return ink;
}

TEST_F(Output, PagePicturesCarryTheHeaderAndFooterAndPrintOnlyTheChosenPages) {
  CTessaryDoc* doc = manager->OpenDocumentFile(q(copy_of(fixture("worksheet.tsd"), "h.tsd")));
  ASSERT_NE(doc, nullptr);
  std::string problem;
  const std::vector<QImage> plain = desk::page_images(*doc, 1, 1, problem);
  ASSERT_EQ(plain.size(), 1u) << problem;
  tsPageModel* model = doc->core()->page_model();
  ASSERT_NE(model, nullptr);
  model->record(0).plain = 1;
  model->record(0).text = {"LEFT HEADER WORDS", "", "RIGHT"};
  const std::vector<QImage> headed = desk::page_images(*doc, 1, 1, problem);
  ASSERT_EQ(headed.size(), 1u) << problem;
  // The header prints in the top margin, above the body (an inch down the paper).
  EXPECT_GT(ink_above(headed[0], 80), ink_above(plain[0], 80) + 20);

  // The current-page choice prints the page of the document cursor alone.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(q(dir / "current.pdf"));
  printer.setPrintRange(QPrinter::CurrentPage);
  EXPECT_TRUE(desk::print_to_printer(*doc, printer, problem)) << problem;
  EXPECT_EQ(read_bytes(dir / "current.pdf").substr(0, 5), "%PDF-");
  // The selection choice without marked regions has no page to print.
  printer.setPrintRange(QPrinter::Selection);
  printer.setOutputFileName(q(dir / "selection.pdf"));
  EXPECT_FALSE(desk::print_to_printer(*doc, printer, problem));
  EXPECT_FALSE(std::filesystem::exists(dir / "selection.pdf"));
}

TEST_F(Output, ExportsWritePdfAndWebPageAndReportFailuresOnce) {
  CTessaryDoc* doc = manager->OpenDocumentFile(q(copy_of(fixture("worksheet.tsd"), "e.tsd")));
  ASSERT_NE(doc, nullptr);
  chooser->export_to = q(dir / "out.pdf");
  EXPECT_TRUE(manager->ExportPdf(doc, nullptr));
  EXPECT_EQ(chooser->export_proposed, q(dir / "e.pdf"));
  EXPECT_EQ(read_bytes(dir / "out.pdf").substr(0, 5), "%PDF-");

  chooser->export_to = q(dir / "out.htm");
  EXPECT_TRUE(manager->ExportWebPage(doc, nullptr));
  EXPECT_NE(read_bytes(dir / "out.htm").find("<"), std::string::npos);
  EXPECT_TRUE(host.texts.empty());
  // An export keeps the document's name and state.
  EXPECT_EQ(doc->GetPathName(), (dir / "e.tsd").string());
  EXPECT_FALSE(doc->IsModified());

  // The web page's choices are asked after the file; cancelling them writes nothing.
  EXPECT_EQ(chooser->web_choices_for, q(dir / "out.htm"));
  chooser->export_to = q(dir / "titled.htm");
  chooser->web_title = "Beam & deflection";
  EXPECT_TRUE(manager->ExportWebPage(doc, nullptr));
  const std::string titled = read_bytes(dir / "titled.htm");
  const size_t title = titled.find("<title>");
  ASSERT_NE(title, std::string::npos);
  std::string shown = titled.substr(title + 7, titled.find("</title>", title) - title - 7);
  shown.erase(0, shown.find_first_not_of("\r\n "));
  EXPECT_EQ(shown, "Beam &amp; deflection") << "the title chosen for the save";
  chooser->export_to = q(dir / "cancelled.htm");
  chooser->web_choices_cancelled = true;
  EXPECT_FALSE(manager->ExportWebPage(doc, nullptr));
  EXPECT_FALSE(std::filesystem::exists(dir / "cancelled.htm"));
  EXPECT_TRUE(host.texts.empty());
  chooser->web_choices_cancelled = false;

  chooser->export_to = q(dir / "missing" / "out.pdf");
  EXPECT_FALSE(manager->ExportPdf(doc, nullptr));
  EXPECT_EQ(host.texts.size(), 1u);
  chooser->export_to = q(dir / "missing" / "out.htm");
  EXPECT_FALSE(manager->ExportWebPage(doc, nullptr));
  EXPECT_EQ(host.texts.size(), 2u);
  chooser->export_to.clear();
  EXPECT_FALSE(manager->ExportPdf(doc, nullptr));
  EXPECT_EQ(host.texts.size(), 2u);
}

// The print dialog's current page: the page range of that one page; other ranges stay.
TEST(CurrentPageRange, BecomesThePageRangeOfThatPage) {
  desk::test_app();
  QPrinter printer;
  printer.setPrintRange(QPrinter::CurrentPage);
  desk::use_current_page(printer, 3);
  EXPECT_EQ(printer.printRange(), QPrinter::PageRange);
  EXPECT_EQ(printer.fromPage(), 3);
  EXPECT_EQ(printer.toPage(), 3);
  QPrinter all;
  all.setFromTo(1, 5);
  all.setPrintRange(QPrinter::AllPages);
  desk::use_current_page(all, 3);
  EXPECT_EQ(all.printRange(), QPrinter::AllPages);
  EXPECT_EQ(all.fromPage(), 1);
}

}  // namespace
