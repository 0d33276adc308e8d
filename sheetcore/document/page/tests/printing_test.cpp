// Worksheets printed through the view's print sequence into PDF files, read back with
// pdftotext and pdfinfo; frames and page boundaries on a recording context.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <unistd.h>

#include "draw_testing/recording_context.h"
#include "page_fixture.h"
#include "platform/message_texts.h"
#include "sheet_testing/recording_host.h"
#include "sheetcore/application_host.h"
#include "sheetcore/message_boxes.h"
#include "bitmaps/dibitmap.h"
#include "sheetcore/page_model.h"
#include "sheetcore/page_setup_dialog.h"
#include "sheetcore/picture_regions.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/view_printing.h"
#include "testsupport/skip.h"

namespace {

std::string run(const std::string& command) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  if (p == nullptr) return out;
  std::array<char, 4096> buffer;
  size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), p)) > 0) out.append(buffer.data(), n);
  ::pclose(p);
  return out;
}

bool have_poppler() { return std::system("command -v pdftotext >/dev/null 2>&1 && command -v pdfinfo >/dev/null 2>&1") == 0; }

std::string page_text(const std::string& path, int page) {
  return run("pdftotext -q -layout -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + path + "' -");
}

std::string info_line(const std::string& path, const std::string& key) {
  const std::string info = run("pdfinfo '" + path + "'");
  const size_t at = info.find(key + ":");
  if (at == std::string::npos) return {};
  size_t start = info.find_first_not_of(' ', at + key.size() + 1);
  return info.substr(start, info.find('\n', start) - start);
}

class PrintingTest : public PageDocTest {
 protected:
  void SetUp() override {
    PageDocTest::SetUp();
    if (!have_poppler()) TS_SKIP_WITHOUT("pdftotext and pdfinfo (poppler-utils)");
    path = ::testing::TempDir() + "/" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".pdf";
    doc->create_page_model();
  }
  void TearDown() override {
    std::remove(path.c_str());
    PageDocTest::TearDown();
  }
  tsPageModel& model() { return *doc->page_model(); }
  std::string path;
};

TEST_F(PrintingTest, RegionsHeadersAndFootersLandOnTheirPages) {
  ASSERT_EQ(model().body_height(), 864);
  // Twelve pages: one region near the top of each, one more in the middle of page 3.
  std::vector<NamedRegion*> regions;
  for (int i = 0; i < 12; ++i) {
    NamedRegion* r = named_region(("region" + std::string(1, static_cast<char>('A' + i)) + "word").c_str(), 40, i * 864 + 30);
    doc->insert_region(r, 1, false, false);
    regions.push_back(r);
  }
  NamedRegion* middle = named_region("middleword", 300, 2 * 864 + 400);
  doc->insert_region(middle, 1, false, false);
  regions.push_back(middle);
  model().set_first_page_number(5);
  CHeaderFooter& header = model().record(0);
  header.plain = 1;
  header.text = {"{f}", "Page {n} of {nn}", "stamp {d}"};
  CHeaderFooter& footer = model().record(1);
  footer.plain = 1;
  footer.text = {"", "foot{n}", ""};

  PrintRequest request;
  request.pdf_path = path;
  ViewPrinting printing(*doc);
  ASSERT_TRUE(printing.OnPreparePrinting(request));
  ASSERT_EQ(printing.page_count(), 12);
  ASSERT_TRUE(printing.OnBeginPrinting(request));
  EXPECT_TRUE(printing_active());
  for (int page = request.from; page <= request.to; ++page) printing.OnPrint(page);
  printing.OnEndPrinting();
  EXPECT_FALSE(printing_active());

  EXPECT_EQ(info_line(path, "Pages"), "12");
  EXPECT_EQ(info_line(path, "Page size").substr(0, 14), "612 x 792 pts ");
  const std::string date = print_date_text();
  for (int page = 1; page <= 12; ++page) {
    const std::string text = page_text(path, page);
    for (NamedRegion* r : regions) {
      const shpBox b = r->getBox();
      const bool expected = doc->get_printed_page_number_of(b.left(), b.top()) == page;
      EXPECT_EQ(text.find(r->name) != std::string::npos, expected) << r->name << " on page " << page;
    }
    EXPECT_NE(text.find("Untitled"), std::string::npos) << page;
    EXPECT_NE(text.find("Page " + std::to_string(page + 4) + " of 16"), std::string::npos) << text;
    EXPECT_NE(text.find("foot" + std::to_string(page + 4)), std::string::npos) << text;
    EXPECT_NE(text.find("stamp " + date), std::string::npos) << text;
  }
  // The header lies above the body, the footer below it.
  const std::string first = page_text(path, 1);
  EXPECT_LT(first.find("Page 5"), first.find("regionAword"));
  EXPECT_LT(first.find("regionAword"), first.find("foot5"));
}

TEST_F(PrintingTest, AHeaderPartPrintsEachRunInItsOwnFont) {
  doc->insert_region(named_region("bodyword", 40, 30), 1, false, false);
  CHeaderFooter& header = model().record(0);
  header.plain = 0;
  header.text[1] =
      R"({\rtf1\ansi\deff0{\fonttbl{\f0 Liberation Sans;}{\f1 Liberation Mono;}}\pard\qc\f0\fs20 Page )"
      R"({\f1\fs32\b \{n\}} done})";
  ASSERT_EQ(print_document_to_pdf(*doc, PrintRequest{path}), 1);
  const std::string text = page_text(path, 1);
  // The layout of pdftotext spaces the runs of their own sizes apart.
  ASSERT_NE(text.find("1 done"), std::string::npos) << text;
  EXPECT_LT(text.find("Page"), text.find("1 done")) << text;
  const std::string fonts = run("pdffonts '" + path + "'");
  EXPECT_NE(fonts.find("LiberationSans"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("LiberationMono-Bold"), std::string::npos) << fonts;
}

TEST_F(PrintingTest, TheFirstPageUsesItsOwnRecordsWhenAsked) {
  doc->insert_region(named_region("oneword", 40, 30), 1, false, false);
  doc->insert_region(named_region("twoword", 40, 900), 1, false, false);
  model().set_different_first_page(1);
  model().record(0).plain = model().record(2).plain = 1;
  model().record(0).text[0] = "usualhead";
  model().record(2).text[0] = "firsthead";
  model().record(3).plain = 1;
  model().record(3).text[2] = "firstfoot {t}";
  PrintRequest request;
  request.pdf_path = path;
  ASSERT_EQ(print_document_to_pdf(*doc, request), 2);
  const std::string one = page_text(path, 1), two = page_text(path, 2);
  EXPECT_NE(one.find("firsthead"), std::string::npos);
  EXPECT_NE(one.find("firstfoot " + std::string(print_time_text())), std::string::npos) << one;
  EXPECT_EQ(one.find("usualhead"), std::string::npos);
  EXPECT_NE(two.find("usualhead"), std::string::npos);
  EXPECT_EQ(two.find("firsthead"), std::string::npos);
}

TEST_F(PrintingTest, ThePapersSizeAndOrientationReachThePdf) {
  doc->insert_region(named_region("paperword", 40, 30), 1, false, false);
  const struct {
    short paper;
    int landscape;
    const char* size;
  } cases[] = {{PAPER_LETTER, 0, "612 x 792 pts"}, {PAPER_LETTER, 1, "792 x 612 pts"},
               {PAPER_A4, 0, "595 x 842 pts"},     {PAPER_A4, 1, "842 x 595 pts"}};
  for (const auto& c : cases) {
    model().set_paper_size(c.paper);
    model().set_landscape(c.landscape);
    ASSERT_EQ(model().page_setup(0, nullptr), 1);
    PrintRequest request;
    request.pdf_path = path;
    ASSERT_EQ(print_document_to_pdf(*doc, request), 1);
    EXPECT_EQ(info_line(path, "Page size").substr(0, std::string(c.size).size()), c.size) << c.paper << c.landscape;
    EXPECT_NE(page_text(path, 1).find("paperword"), std::string::npos);
  }
}

// The page of each image pdfimages lists, in order.
std::vector<int> image_pages(const std::string& path) {
  std::vector<int> pages;
  std::istringstream in(run("pdfimages -list '" + path + "'"));
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    int page = 0;
    if (fields >> page) pages.push_back(page);
  }
  return pages;
}

std::unique_ptr<ts_dibitmap> picture(uint32_t w, uint32_t h) {
  auto b = std::make_unique<ts_dibitmap>();
  b->create24(w, h);
  return b;
}

TEST_F(PrintingTest, APageBreakAPictureAndHeaderPicturesLandOnTheirPages) {
  if (std::system("command -v pdfimages >/dev/null 2>&1") != 0) TS_SKIP_WITHOUT("pdfimages (poppler-utils)");
  doc->insert_region(named_region("beforebreak", 40, 30), 1, false, false);
  auto* pb = RegionObj<PageBreak>::create();
  pb->setBox(shpBox(0, 300, 600, 302, 0, 300));
  doc->insert_region(pb, 1, false, false);
  doc->insert_region(named_region("afterbreak", 40, 320), 1, false, false);
  auto* pic = RegionObj<BitmapRegion>::create();
  pic->setBox(shpBox(40, 1300, 40, 1300, 40, 1300));
  pic->Init(picture(60, 40), nullptr, 0);
  doc->insert_region(pic, 1, false, false);
  doc->insert_region(named_region("lastword", 40, 1500), 1, false, false);
  auto logo = picture(24, 12);
  model().record(0).set_right_image(logo.get());

  PrintRequest request;
  request.pdf_path = path;
  const int pages = print_document_to_pdf(*doc, request);
  // The break ends page 1 at 300; the picture at 1300 is on the page that holds it.
  ASSERT_EQ(pages, 3);
  EXPECT_NE(page_text(path, 1).find("beforebreak"), std::string::npos);
  EXPECT_EQ(page_text(path, 1).find("afterbreak"), std::string::npos);
  EXPECT_NE(page_text(path, 2).find("afterbreak"), std::string::npos);
  const int picture_page = doc->get_printed_page_number_of(40, 1300);
  std::vector<int> expected = {1, 2, 3};
  expected.insert(std::upper_bound(expected.begin(), expected.end(), picture_page), picture_page);
  EXPECT_EQ(image_pages(path), expected);
}

TEST_F(PrintingTest, WithoutAFileTheJobPrintsToThePrintersOutputFile) {
  doc->insert_region(named_region("outputword", 40, 30), 1, false, false);
  PrintRequest request;
  EXPECT_EQ(print_document_to_pdf(*doc, request), -1);  // no file anywhere
  ScriptedDialogs dialogs;
  dialogs.page_setup = [&](PageSetupDialog& d) {
    d.settings.names->output_file = path;
    return ID_OK;
  };
  {
    ScopedApplicationHost attached(dialogs);
    ASSERT_EQ(model().page_setup(1, nullptr), 1);
  }
  EXPECT_EQ(print_document_to_pdf(*doc, request), 1);
  EXPECT_NE(page_text(path, 1).find("outputword"), std::string::npos);
}

TEST_F(PrintingTest, SelectionOnlyPrintsTheMarkedRegionsPages) {
  doc->insert_region(named_region("firstword", 40, 30), 1, false, false);
  NamedRegion* chosen = named_region("chosenword", 40, 2 * 864 + 30);
  chosen->for_printing = true;
  doc->insert_region(chosen, 1, false, false);
  doc->insert_region(named_region("neighbourword", 300, 2 * 864 + 60), 1, false, false);
  PrintRequest request;
  request.pdf_path = path;
  request.selection_only = true;
  // The pages of the marked regions (with the rows above them, as page division gives them).
  const int pages = print_document_to_pdf(*doc, request);
  ASSERT_EQ(pages, static_cast<int>(doc->page_list().size()));
  const int chosen_page = doc->get_printed_page_number_of(40, 2 * 864 + 30);
  for (int page = 1; page <= pages; ++page) {
    const std::string text = page_text(path, page);
    EXPECT_EQ(text.find("chosenword") != std::string::npos, page == chosen_page) << page;
    EXPECT_EQ(text.find("neighbourword"), std::string::npos);
    EXPECT_EQ(text.find("firstword"), std::string::npos);
  }
  request.selection_only = false;
  EXPECT_EQ(print_document_to_pdf(*doc, request), 3);
}

TEST_F(PageDocTest, WithoutAPrinterNothingPrintsAndTheUserIsTold) {
  set_no_printer(true);
  doc->set_page_model(std::make_unique<tsPageModel>(doc.get()));
  doc->insert_region(named_region("lostword", 40, 30), 1, false, false);
  sheet_testing::RecordingHost sink;
  ApplicationHost* old = attach_application_host(&sink);
  EXPECT_FALSE(printer_ic_available());
  EXPECT_EQ(printer_can_stretchdib(), 0x2000);
  PrintRequest request;
  request.pdf_path = ::testing::TempDir() + "/never.pdf";
  EXPECT_EQ(print_document_to_pdf(*doc, request), -1);
  attach_application_host(old);
  ASSERT_EQ(sink.texts.size(), 1u);
  EXPECT_EQ(sink.texts[0], Msg("PrintNotSel"));
  EXPECT_FALSE(printing_active());
}

TEST_F(PageDocTest, FramesFollowTheirOwnFlagsAndTheBodyIsClippedToThePage) {
  doc->create_page_model();
  doc->insert_region(named_region("p1", 40, 30), 1, false, false);
  doc->insert_region(named_region("p2", 40, 900), 1, false, false);
  doc->initialize_vert_boundary_array(false);
  doc->divide_into_pages(0);
  print_job job;
  ASSERT_EQ(job.begin(doc.get(), 1, 2, 0), 1);
  const struct {
    int body, header, footer;
    size_t boxes;
  } cases[] = {{0, 0, 0, 0}, {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 3}};
  for (const auto& c : cases) {
    doc->page_model()->set_frames(c.body, c.header, c.footer);
    RecordingContext gc;
    ASSERT_EQ(job.print_page(&gc, 2), 1);
    size_t boxes = 0;
    for (const RecordedOp& op : gc.ops)
      if (op.op == "dspPolyline" && op.clip_depth == 0) ++boxes;
    EXPECT_EQ(boxes, c.boxes) << c.body << c.header << c.footer;
    // Page 2's text at the margin, drawn inside the page's clip.
    bool text_seen = false;
    for (const RecordedOp& op : gc.ops)
      if (op.op == "dspTextOut" && op.text == "p2") {
        text_seen = true;
        EXPECT_EQ(op.clip_depth, 1);
      }
    EXPECT_TRUE(text_seen);
    EXPECT_EQ(gc.dspGetWindowOrg(), shpPoint(0 - 96, 864 - 96));
  }
  job.end();
}

TEST_F(PageDocTest, PageBoundariesAreSolidAtForcedBreaksAndDottedElsewhere) {
  doc->set_page_model(std::make_unique<tsPageModel>(600, 400));
  auto* pb = RegionObj<PageBreak>::create();
  pb->setBox(shpBox(0, 250, 600, 252, 0, 250));
  doc->insert_region(pb, 1, false, false);
  doc->insert_region(named_region("far", 40, 1200), 1, false, false);
  doc->initialize_vert_boundary_array(false);
  // Rows end at the break (250), then every 400 units: 650, 1050, 1450.
  for (const tsryRGBcolor bg : {tsryRGBcolor(192, 192, 192), tsryRGBcolor(255, 255, 255)}) {
    doc->set_background_color(bg);
    const int grey = bg.red() == 192 ? 128 : 192;
    RecordingContext gc;
    show_margins_and_breaks(*doc, &gc, shpRect(0, 0, 1300, 1600));
    int solid_rows = 0, dotted_rows = 0, columns = 0;
    for (const RecordedOp& op : gc.ops) {
      if (op.op != "dspLineTo") continue;
      EXPECT_EQ(op.pen_color, tsryRGBcolor(grey, grey, grey));
      const bool vertical = op.args.size() >= 2 && op.args[0] != 1300;
      if (vertical) {
        ++columns;
        EXPECT_EQ(op.pen_style, 0);
      } else if (op.pen_style == 0) {
        ++solid_rows;
      } else {
        EXPECT_EQ(op.pen_style, 2);
        ++dotted_rows;
      }
    }
    EXPECT_EQ(columns, 2);  // x = 600 and 1200
    EXPECT_EQ(solid_rows, 1) << "the forced break at 250";
    EXPECT_EQ(dotted_rows, 3);
  }
}

}  // namespace
