#include <cstring>
#include <fstream>
#include <unistd.h>

#include "bitmaps/dibitmap.h"
#include "draw_testing/recording_context.h"
#include "page_fixture.h"
#include "sheetcore/application_host.h"
#include "sheetcore/header_footer_dialog.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/page_model.h"
#include "sheetcore/page_setup_dialog.h"

namespace {

// A 24-bit BMP file of the size.
std::string bmp_file(const std::string& name, uint32_t w, uint32_t h) {
  ts_dibitmap b;
  b.create24(w, h);
  const std::vector<uint8_t>& block = b.block();
  std::vector<uint8_t> file(14, 0);
  file[0] = 'B';
  file[1] = 'M';
  const uint32_t size = static_cast<uint32_t>(14 + block.size()), offset = 14 + 40;
  std::memcpy(&file[2], &size, 4);
  std::memcpy(&file[10], &offset, 4);
  file.insert(file.end(), block.begin(), block.end());
  const std::string path = ::testing::TempDir() + "/" + std::to_string(::getpid()) + "_" + name;
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  return path;
}

class ScriptedSink : public HeadlessApplicationHost {
 public:
  explicit ScriptedSink(MessageAnswer answer) : answer_(answer) {}
  MessageAnswer show_message(const MessageBoxRequest& box) override {
    texts.push_back(box.text);
    return box.kind == MessageBoxKind::yes_no ? answer_ : headless_answer(box.kind);
  }
  std::vector<std::string> texts;

 private:
  MessageAnswer answer_;
};

class DialogTest : public PageDocTest {
 protected:
  void SetUp() override {
    PageDocTest::SetUp();
    doc->create_page_model();
    model().record(0).plain = 1;
    model().record(0).text = {"L0", "C0", "R0"};
    model().record(2).plain = 1;
    model().record(2).text = {"first", "", ""};
  }
  tsPageModel& model() { return *doc->page_model(); }
};

TEST_F(DialogTest, PartsLoadIntoTheEditsAndOkWritesThemBack) {
  CHeaderFooterDlg dlg(doc.get());
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.tab_count(), 2);
  EXPECT_EQ(dlg.edit(0).text(), "L0");
  EXPECT_EQ(dlg.edit(2).text(), "R0");
  dlg.on_focus(1);
  dlg.edit(1).set_selection(2, 2);
  dlg.insert_field(0);
  EXPECT_EQ(dlg.edit(1).text(), "C0{n}");
  dlg.frame_body = 1;
  dlg.first_page_number = 3;
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_EQ(model().frame_body(), 1);
  EXPECT_EQ(model().first_page_number(), 3);
  EXPECT_EQ(model().record(0).plain, 0);
  EXPECT_EQ(rtf_plain_text(model().record(0).text[1]), "C0{n}");
  EXPECT_NE(model().record(0).text[1].find("\\qc"), std::string::npos);
}

TEST_F(DialogTest, AnOutOfRangePageNumberKeepsTheDialogOpenAndCancelChangesNothing) {
  {
    CHeaderFooterDlg dlg(doc.get());
    dlg.OnInitDialog();
    dlg.first_page_number = 1000;
    EXPECT_FALSE(dlg.OnOK());
    EXPECT_FALSE(dlg.select_tab(1));
    EXPECT_EQ(dlg.selected_tab(), 0);
    dlg.edit(0).clear_all();  // then cancelled
  }
  EXPECT_EQ(model().record(0).text[0], "L0");
  EXPECT_EQ(model().first_page_number(), 1);
}

TEST_F(DialogTest, ClearingTheFirstPageCheckOnAFirstPageTabReturnsToTabZero) {
  CHeaderFooterDlg dlg(doc.get());
  dlg.OnInitDialog();
  dlg.set_different_first_page(true);
  EXPECT_EQ(dlg.tab_count(), 4);
  ASSERT_TRUE(dlg.select_tab(2));
  EXPECT_EQ(dlg.edit(0).text(), "first");
  dlg.set_different_first_page(false);
  EXPECT_EQ(dlg.tab_count(), 2);
  EXPECT_EQ(dlg.selected_tab(), 0);
  EXPECT_EQ(dlg.edit(0).text(), "L0");
  dlg.set_different_first_page(true);
  ASSERT_TRUE(dlg.select_tab(2));
  EXPECT_EQ(dlg.edit(0).text(), "first");
}

TEST_F(DialogTest, APictureKeepsOneTokenAndGoesWhenItsTokenIsRemoved) {
  CHeaderFooterDlg dlg(doc.get());
  dlg.OnInitDialog();
  dlg.select_tab(1);  // the footer: the 10-pixel picture fits
  dlg.on_focus(0);
  const std::string small = bmp_file("small.bmp", 20, 10);
  ASSERT_TRUE(dlg.choose_picture(small));
  ASSERT_TRUE(dlg.choose_picture(bmp_file("wide.bmp", 40, 10)));
  EXPECT_EQ(dlg.edit(0).text(), PICTURE_TOKEN);
  ASSERT_NE(dlg.working(1).picture(0), nullptr);
  EXPECT_EQ(dlg.working(1).picture(0)->Width(), 40u);
  ASSERT_TRUE(dlg.select_tab(0));
  ASSERT_TRUE(dlg.select_tab(1));
  EXPECT_NE(dlg.working(1).picture(0), nullptr);
  dlg.edit(0).clear_all();
  ASSERT_TRUE(dlg.select_tab(0));
  EXPECT_EQ(dlg.working(1).picture(0), nullptr);

  ScriptedSink sink(MessageAnswer::yes);
  ApplicationHost* old = attach_application_host(&sink);
  EXPECT_FALSE(dlg.choose_picture(::testing::TempDir() + "/no_such_picture.bmp"));
  attach_application_host(old);
  EXPECT_EQ(sink.texts.size(), 1u);
}

TEST_F(DialogTest, ATallFooterPictureProposesALargerBottomMargin) {
  const std::string tall = bmp_file("tall.bmp", 30, 144);
  {
    CHeaderFooterDlg dlg(doc.get());
    dlg.OnInitDialog();
    dlg.select_tab(1);
    dlg.on_focus(2);
    ScriptedSink sink(MessageAnswer::yes);
    ApplicationHost* old = attach_application_host(&sink);
    ASSERT_TRUE(dlg.choose_picture(tall));
    attach_application_host(old);
    EXPECT_EQ(sink.texts.size(), 1u);
    // Cancelled afterwards: the margin stays.
  }
  EXPECT_FLOAT_EQ(model().bottom_margin(), 2.125f);

  // No room left on the page: a note, and the margin kept.
  model().set_bottom_margin(1.0f);
  model().set_top_margin(7.0f);
  CHeaderFooterDlg dlg(doc.get());
  dlg.OnInitDialog();
  dlg.select_tab(1);
  ScriptedSink sink(MessageAnswer::yes);
  ApplicationHost* old = attach_application_host(&sink);
  ASSERT_TRUE(dlg.choose_picture(tall));
  attach_application_host(old);
  EXPECT_EQ(sink.texts.size(), 1u);
  EXPECT_FLOAT_EQ(model().bottom_margin(), 1.0f);
  EXPECT_NE(dlg.working(1).picture(0), nullptr);
}

TEST_F(PageDocTest, WithoutAPrinterNoMarginQuestionIsAsked) {
  set_no_printer(true);
  doc->set_page_model(std::make_unique<tsPageModel>(doc.get()));
  CHeaderFooterDlg dlg(doc.get());
  dlg.OnInitDialog();
  dlg.select_tab(1);
  ScriptedSink sink(MessageAnswer::yes);
  ApplicationHost* old = attach_application_host(&sink);
  const bool chosen = dlg.choose_picture(bmp_file("tall2.bmp", 30, 144));
  EXPECT_TRUE(chosen) << (sink.texts.empty() ? std::string() : sink.texts[0]);
  attach_application_host(old);
  EXPECT_TRUE(sink.texts.empty());
}

}  // namespace

namespace {

// A font box that notes what it opened with in `seen` and answers bold Courier New of the size,
// aligned right.
void answer_bold_courier_right(ScriptedDialogs& dialogs, HFFontDialog& seen, int tenths) {
  dialogs.font = [&seen, tenths](HFFontDialog& d) {
    seen = d;
    d.face = "Courier New";
    d.point_size_tenths = tenths;
    d.bold = true;
    d.alignment = 2;
    return ID_OK;
  };
}

TEST_F(DialogTest, TheFontButtonSetsThePartsFontAndAlignmentWhichTheRecordKeeps) {
  CHeaderFooterDlg dlg(doc.get());
  dlg.OnInitDialog();
  dlg.on_focus(0);
  HFFontDialog seen;
  ScriptedDialogs dialogs;
  answer_bold_courier_right(dialogs, seen, 140);
  {
    ScopedApplicationHost attached(dialogs);
    dlg.choose_font();
    EXPECT_TRUE(seen.alignment_enabled);
    EXPECT_EQ(seen.alignment, 0);
    dlg.set_full_width(true);
    dlg.choose_font();
  }
  EXPECT_FALSE(seen.alignment_enabled);
  EXPECT_EQ(seen.point_size_tenths, 140);
  ASSERT_TRUE(dlg.OnOK());

  // The record keeps the part as rich text; loading it again gives the same font.
  const std::string& stored = model().record(0).text[0];
  EXPECT_EQ(rtf_plain_text(stored), "L0");
  RichEditControl control;
  control.stream_in_rtf(stored);
  EXPECT_EQ(control.char_format().face, "Courier New");
  EXPECT_EQ(control.char_format().size_twips, 280);
  EXPECT_TRUE(control.char_format().bold);
  EXPECT_FALSE(control.char_format().italic);
  EXPECT_EQ(control.paragraph_alignment(), ParaAlign::left);
  EXPECT_EQ(model().record(0).full_width, 1);
}

TEST_F(DialogTest, TheFontButtonOnASelectionFormatsOnlyItAndPrintingKeepsBothFormats) {
  CHeaderFooterDlg dlg(doc.get());
  dlg.OnInitDialog();
  dlg.on_focus(1);
  RichEditControl& centre = dlg.edit(1);
  centre.set_selection(0, 2);
  const RichCharFormat c0 = centre.char_format();
  centre.set_selection(2, 2);
  dlg.insert_field(0);
  centre.set_selection(2, 5);  // the field just inserted
  HFFontDialog seen;
  ScriptedDialogs dialogs;
  answer_bold_courier_right(dialogs, seen, 160);
  {
    ScopedApplicationHost attached(dialogs);
    dlg.choose_font();
  }
  EXPECT_EQ(seen.point_size_tenths, c0.size_twips / 2) << "the selection's own size";
  ASSERT_TRUE(dlg.OnOK());

  const std::vector<RichParagraph> stored = parse_rtf(model().record(0).text[1]);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].align, ParaAlign::right) << "the selection's paragraph";
  ASSERT_EQ(stored[0].runs.size(), 2u);
  EXPECT_EQ(stored[0].runs[0].text, "C0");
  EXPECT_EQ(stored[0].runs[0].format, c0);
  EXPECT_EQ(stored[0].runs[1].text, "{n}");
  EXPECT_EQ(stored[0].runs[1].format.face, "Courier New");
  EXPECT_EQ(stored[0].runs[1].format.size_twips, 320);
  EXPECT_TRUE(stored[0].runs[1].format.bold);
  // The left part was not touched.
  EXPECT_EQ(parse_rtf(model().record(0).text[0])[0].runs[0].format, c0);

  // Printed, the field's number keeps the field's font: the page number is drawn on its own.
  RichEditControl control;
  model().prepare_headers_footers(doc.get(), &control);
  RecordingContext gc;
  FormatRange range;
  range.target = &gc;
  range.model = &model();
  range.page = model().paper_size_twips();
  model().record(0).print_parts(doc.get(), control, range, PageNumbers{4, 9});
  bool number_seen = false;
  for (const RecordedOp& op : gc.of("dspTextOut"))
    if (op.text == "4") {
      number_seen = true;
      EXPECT_EQ(op.font_height, -21);  // 16 points at 96 units an inch
    } else if (op.text == "C0") {
      EXPECT_EQ(op.font_height, -(c0.size_twips * 96 / 1440));
    }
  EXPECT_TRUE(number_seen);
}

TEST(RichText, StreamsOutAndInTheSameTextAndFormat) {
  RichEditControl out;
  RichCharFormat f;
  f.face = "Liberation Serif";
  f.size_twips = 240;
  f.italic = true;
  out.set_default_char_format(f);
  out.set_paragraph_alignment(ParaAlign::centre);
  out.replace_selection("a {b} \\c\n\xe9nd");
  RichEditControl in;
  in.stream_in_rtf(out.stream_out_rtf());
  EXPECT_EQ(in.text(), out.text());
  EXPECT_EQ(in.paragraph_alignment(), ParaAlign::centre);
  EXPECT_EQ(in.char_format().face, "Liberation Serif");
  EXPECT_EQ(in.char_format().size_twips, 240);
  EXPECT_TRUE(in.char_format().italic);
  EXPECT_FALSE(in.char_format().bold);
  RichEditControl off;
  off.stream_in_rtf("{\\rtf1\\b\\b0 x}");
  EXPECT_FALSE(off.char_format().bold);
}

}  // namespace
