#include <cmath>

#include "page_fixture.h"
#include "sheetcore/page_model.h"
#include "sheetcore/page_setup_dialog.h"

namespace {

// A printer of 600 pixels per inch on Letter with unprintable strips.
PrinterDevice strip_printer(int left, int top, int right, int bottom) {
  PrinterDevice d;
  d.ppi_x = d.ppi_y = 600;
  d.physical_w = 5100;
  d.physical_h = 6600;
  d.offset_x = left;
  d.offset_y = top;
  d.printable_w = 5100 - left - right;
  d.printable_h = 6600 - top - bottom;
  return d;
}

TEST_F(PageTest, WithoutAPrinterEveryMeasureHasItsDefault) {
  set_no_printer(true);
  tsPageModel model;
  EXPECT_FALSE(model.has_device());
  EXPECT_EQ(model.printable_size(), shpPoint(600, 800));
  EXPECT_EQ(model.printable_size_device(), shpPoint(2400, 3150));
  EXPECT_EQ(model.ppi_x(), 150);
  EXPECT_EQ(model.ppi_y(), 150);
  EXPECT_FLOAT_EQ(model.page_height_inches(), 11.0f);
  EXPECT_EQ(model.width_from_left_margin(), 720);
  EXPECT_EQ(model.body_width(), 600);
  EXPECT_EQ(model.body_height(), 800);
  for (int v : {model.left_margin_device(), model.right_margin_device(), model.top_margin_device(),
                model.bottom_margin_device(), model.left_margin_logical(), model.bottom_margin_logical()})
    EXPECT_EQ(v, 0);
  EXPECT_FLOAT_EQ(model.min_top_margin(), 0.0f);
  model.set_left_margin(-1.0f);
  EXPECT_FLOAT_EQ(model.left_margin(), 0.0f);
  model.set_right_margin(2.5f);
  EXPECT_FLOAT_EQ(model.right_margin(), 2.5f);
  EXPECT_EQ(model.page_setup(0, nullptr), 0);
}

TEST_F(PageTest, TheDefaultPrinterIsThePdfPrinterOnLetter) {
  tsPageModel model;
  ASSERT_TRUE(model.has_device());
  EXPECT_EQ(model.physical_size(), shpPoint(5100, 6600));
  EXPECT_EQ(model.printable_size(), shpPoint(816, 1056));
  // One-inch margins at 96 worksheet units an inch.
  EXPECT_EQ(model.body_width(), 624);
  EXPECT_EQ(model.body_height(), 864);
  EXPECT_EQ(model.paper_size_twips(), shpRect(0, 0, 12240, 15840));
  EXPECT_EQ(model.margins_twips(), shpRect(1440, 1440, 1440, 1440));
  EXPECT_EQ(current_page_model(), &model);
}

TEST_F(PageTest, PaperAndOrientationGiveTheDeviceSize) {
  struct Case {
    short paper;
    int landscape;
    shpPoint size;
  } cases[] = {{PAPER_LETTER, 0, {5100, 6600}}, {PAPER_LETTER, 1, {6600, 5100}}, {PAPER_A4, 0, {4958, 7016}},
               {PAPER_A4, 1, {7016, 4958}},     {PAPER_LEGAL, 0, {5100, 8400}},  {PAPER_A5, 0, {3500, 4958}}};
  for (const Case& c : cases) {
    tsPageModel model;
    model.set_paper_size(c.paper);
    model.set_landscape(c.landscape);
    ASSERT_EQ(model.page_setup(0, nullptr), 1);
    EXPECT_EQ(model.physical_size(), c.size) << c.paper << " " << c.landscape;
  }
}

TEST_F(PageTest, MarginsAreMeasuredFromThePapersEdge) {
  tsPageModel model;
  const PrinterDevice d = strip_printer(100, 60, 80, 90);
  model.use_print_dc(&d);
  EXPECT_EQ(model.left_margin_device(), 500);
  EXPECT_EQ(model.right_margin_device(), 520);
  EXPECT_EQ(model.top_margin_device(), 540);
  EXPECT_EQ(model.bottom_margin_device(), 510);
  EXPECT_EQ(model.left_margin_logical(), 80);
  EXPECT_EQ(model.far_unprintable(), shpPoint(80, 90));
  EXPECT_FLOAT_EQ(model.min_left_margin(), 100.0f / 600.0f);
  // A margin below the unprintable strip stores the minimum.
  model.set_left_margin(-1.0f);
  EXPECT_FLOAT_EQ(model.left_margin(), 100.0f / 600.0f);
  model.restore_dc();
  EXPECT_EQ(model.physical_size(), shpPoint(5100, 6600));
  EXPECT_EQ(model.physical_offset(), shpPoint(0, 0));
}

TEST_F(PageTest, HeaderAndFooterRectanglesAtTheirLimits) {
  tsPageModel model;
  // Half an inch below the top, a tenth of an inch above the body; an eighth below the body,
  // half an inch above the bottom.
  EXPECT_EQ(model.header_rect_device(), shpRect(600, 300, 4500, 540));
  EXPECT_EQ(model.footer_rect_device(), shpRect(600, 6075, 4500, 6300));
  EXPECT_EQ(model.header_rect(), shpRect(96, 48, 720, 86));

  // A strip wider than half an inch: the header starts at 0.
  const PrinterDevice d = strip_printer(0, 400, 0, 0);
  model.use_print_dc(&d);
  EXPECT_EQ(model.header_rect_device().top(), 0);
  model.restore_dc();

  // A top margin less than a tenth of an inch below the header's top ends it at the margin.
  model.set_top_margin(0.55f);
  EXPECT_EQ(model.header_rect_device().top(), 300);
  EXPECT_EQ(model.header_rect_device().bottom(), 330);

  // A footer whose bottom lies above its top starts one unit above the body's end.
  model.set_top_margin(1.0f);
  model.set_bottom_margin(0.3f);
  const shpRect f = model.footer_rect_device();
  EXPECT_LT(f.bottom(), model.body_height_device() + model.top_margin_device() + 75);
  EXPECT_EQ(f.top(), model.body_height_device() + model.top_margin_device() - 1);
}

TEST_F(PageTest, PartRectanglesSplitTheHeaderInThirds) {
  tsPageModel model;
  model.prepare_headers_footers(nullptr, nullptr);
  const shpRect h = model.header_rect_twips();
  EXPECT_EQ(h, shpRect(1440, 720, 10800, 1296));
  const int third = (h.right() - h.left()) / 3;
  EXPECT_EQ(model.part_rect(0, 1, 1), shpRect(h.left() + third, h.top(), h.left() + 2 * third, h.bottom()));
  EXPECT_EQ(model.part_rect(2, 0, 2), shpRect(h.left(), h.top(), h.left() + 3 * third, h.bottom()));
  EXPECT_EQ(model.part_rect(1, 0, 0).top(), model.footer_rect_twips().top());
}

TEST_F(PageTest, DeletingTheCurrentModelFallsBackToTheDefaultPrinter) {
  auto model = std::make_unique<tsPageModel>();
  EXPECT_EQ(application_printer(), &model->settings());
  model.reset();
  EXPECT_EQ(current_page_model(), nullptr);
  EXPECT_EQ(application_printer(), &default_printer_record());
}

TEST_F(PageTest, PageSetupTakesTheDialogsAnswers) {
  tsPageModel model;
  PageSetupDialog seen;
  ScriptedDialogs dialogs;
  dialogs.page_setup = [&](PageSetupDialog& d) {
    seen = d;
    d.settings.mode->orientation = 2;
    d.settings.mode->paper_size = PAPER_A4;
    d.margins.left = 500;
    d.margins.top = -200;  // below the minimum: raised to it
    d.first_column_only = 0;
    return ID_OK;
  };
  {
    ScopedApplicationHost attached(dialogs);
    EXPECT_EQ(model.page_setup(1, nullptr), 1);
  }
  EXPECT_EQ(seen.margins.left, 1000);
  EXPECT_EQ(seen.first_column_only, 0);
  EXPECT_EQ(model.landscape(), 1);
  EXPECT_EQ(model.paper_size(), PAPER_A4);
  EXPECT_FLOAT_EQ(model.left_margin(), 0.5f);
  EXPECT_FLOAT_EQ(model.top_margin(), 0.0f);
  EXPECT_EQ(model.physical_size(), shpPoint(7016, 4958));
  // Cancelled (no script): nothing changes.
  EXPECT_EQ(model.page_setup(1, nullptr), 0);
  EXPECT_EQ(model.landscape(), 1);
  EXPECT_EQ(inches_to_dialog_units(1.0f, PSD_INHUNDREDTHSOFMILLIMETERS), 2540);
}

TEST_F(PageTest, StoredFormsOfEachSchemaReadBack) {
  tsPageModel model;
  model.set_first_column_only(1);
  model.set_landscape(1);
  model.set_left_margin(0.75f);
  model.set_bottom_margin(1.5f);
  model.set_paper_size(PAPER_A4);
  model.header().set_left("|F page |P");
  model.set_first_page_number(5);
  model.set_different_first_page(1);
  model.set_frames(1, 0, 1);
  model.record(2).text[1] = "first {n}";
  model.record(3).full_width = 1;

  // Generation 30900 writes schema 2 (and the records their schema 2), 30600 the oldest form.
  auto current = read_archive<tsPageModel>(archive_of(model, 30900));
  ASSERT_TRUE(current);
  EXPECT_EQ(current->first_column_only(), 1);
  EXPECT_EQ(current->landscape(), 1);
  EXPECT_FLOAT_EQ(current->left_margin(), 0.75f);
  EXPECT_FLOAT_EQ(current->bottom_margin(), 1.5f);
  EXPECT_EQ(current->paper_size(), PAPER_A4);
  EXPECT_STREQ(current->header().left(), "|F page |P");
  EXPECT_EQ(current->first_page_number(), 5);
  EXPECT_EQ(current->different_first_page(), 1);
  EXPECT_EQ(current->frame_body(), 1);
  EXPECT_EQ(current->frame_header(), 0);
  EXPECT_EQ(current->frame_footer(), 1);
  EXPECT_EQ(current->record(2).text[1], "first {n}");
  EXPECT_EQ(current->record(3).full_width, 1);
  EXPECT_EQ(current->physical_size(), shpPoint(7016, 4958));

  // The oldest form's paper values travel in a block in front of the class record: the escape
  // tag, the count 6, then i16 0, the paper size and the paper source.
  const ArchiveBytes oldest_bytes = archive_of(model, 30600);
  const uint8_t block[] = {0xFF, 0xFF, 0xFF, 0xFF, 0x06, 0x00, 0x00, PAPER_A4, 0x00, 0x00, 0x00};
  EXPECT_NE(std::search(oldest_bytes.begin(), oldest_bytes.end(), std::begin(block), std::end(block)),
            oldest_bytes.end());
  auto oldest = read_archive<tsPageModel>(oldest_bytes);
  ASSERT_TRUE(oldest);
  EXPECT_EQ(oldest->paper_size(), PAPER_A4);
  EXPECT_EQ(oldest->landscape(), 1);
  EXPECT_EQ(oldest->first_page_number(), 1);
  EXPECT_EQ(oldest->different_first_page(), 0);
  // The legacy header fills record 0.
  EXPECT_EQ(oldest->record(0).text[0], "{f} page {n}");
  EXPECT_EQ(oldest->record(0).plain, 1);
  EXPECT_EQ(oldest->record(0).full_width, 1);
}

}  // namespace

#include "draw_testing/recording_context.h"

namespace {

TEST(LegacyRecordHeight, LinesTimesTheCharacterHeightAndAHalf) {
  FixedMetrics metrics;
  metrics.height = 13;
  RecordingContext gc(metrics);
  tsHeaderFooter record;
  record.set_lines(2);
  EXPECT_EQ(record.lines_height(&gc), 32);
  record.set_lines(0);
  EXPECT_EQ(record.lines_height(&gc), 6);
}

TEST_F(PageDocTest, HeaderLinesRaiseTheSmallestTopMargin) {
  tsPageModel model(doc.get());
  const float none = model.min_top_margin();
  EXPECT_FLOAT_EQ(none, 0.0f);  // no lines, no unprintable strip
  model.header().set_left("a|Nb|Nc");
  const float three = model.min_top_margin();
  EXPECT_GT(three, 0.1f);
  EXPECT_LT(three, 1.0f);
  model.footer().set_left("x");
  EXPECT_GT(model.min_bottom_margin(), 0.0f);
  model.set_top_margin(-1.0f);
  EXPECT_FLOAT_EQ(model.top_margin(), three);
}

}  // namespace
